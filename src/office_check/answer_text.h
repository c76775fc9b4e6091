#pragma once
// What an application answered, written for a person reading a report:
// the value with its Automation type, or the error with its number, source
// and description.

#include <string>

#include "automation/automation_error.h"
#include "automation/variant.h"

namespace cabledraw::office_check {

// "15 (Double)", "\"Sheet1\" (String)", "Null", "True (Boolean)",
// "Array 2x3 of String", "Object".
std::string answerText(const automation::Variant& value);

// "error 0x800A03EC from Microsoft Excel: Unable to set the ColumnWidth
// property of the Range class".
std::string failureText(const automation::AutomationError& error);

// A real number as the report writes it: up to 15 significant digits,
// a point as decimal separator.
std::string numberText(double value);

}  // namespace cabledraw::office_check
