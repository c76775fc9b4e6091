#include "office_check/scratch_documents.h"

#include "automation/automation_error.h"
#include "drawing/visio_alerts.h"
#include "office_check/answer_text.h"

namespace cabledraw::office_check {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::NamedArgument;
using automation::Variant;

namespace {

int wholeNumber(const Variant& value) { return static_cast<int>(value.toReal()); }

// The object a property gives, or nothing where there is none: Excel
// answers Nothing for ActiveWorkbook with no workbook open, Visio refuses
// ActiveWindow with no drawing shown.
DispatchPtr objectOrNothing(automation::Dispatch& object, std::string_view member) {
    try {
        const Variant value = object.get(member);
        return value.type() == Variant::Type::Object ? value.asObject() : nullptr;
    } catch (const AutomationError&) {
        return nullptr;
    }
}

std::string nameOf(automation::Dispatch& object) { return object.get("Name").asText(); }

}  // namespace

// What cannot be read of the user's workbook or window is not put back.
ScratchWorkbook::ScratchWorkbook(DispatchPtr exl, CheckLog& log) : exl_(std::move(exl)) {
    try {
        user_ = objectOrNothing(*exl_, "ActiveWorkbook");
        if (user_) userName_ = nameOf(*user_);
    } catch (const AutomationError&) {
        user_.reset();
    }
    log.check("Workbooks.Add", "a new workbook, then the active one", [&] {
        openBefore_ = wholeNumber(exl_->object("Workbooks")->get("Count"));
        scratch_ = exl_->object("Workbooks")->object("Add");
        const std::string name = nameOf(*scratch_);
        const std::string active = nameOf(*exl_->object("ActiveWorkbook"));
        return Finding{active == name, "\"" + name + "\" made, \"" + active + "\" active"};
    });
}

ScratchWorkbook::~ScratchWorkbook() {
    if (!scratch_) return;
    try {
        scratch_->call("Close", {}, {NamedArgument{"SaveChanges", false}});
        if (user_) user_->call("Activate");
    } catch (const AutomationError&) {
        // Nothing more can be done for it here; the report says the run stopped.
    }
}

void ScratchWorkbook::close(CheckLog& log) {
    if (!scratch_) return;
    const DispatchPtr scratch = std::move(scratch_);
    log.check("Workbook.Close SaveChanges:=False", "the scratch workbook closed, " + std::to_string(openBefore_) +
                                                       " workbook(s) open again",
              [&] {
                  scratch->call("Close", {}, {NamedArgument{"SaveChanges", false}});
                  const int open = wholeNumber(exl_->object("Workbooks")->get("Count"));
                  return Finding{open == openBefore_, std::to_string(open) + " open"};
              });
    if (!user_) return;
    log.check("Workbook.Activate", "the user's workbook \"" + userName_ + "\" active again", [&] {
        user_->call("Activate");
        const std::string active = nameOf(*exl_->object("ActiveWorkbook"));
        return Finding{active == userName_, "\"" + active + "\" active"};
    });
}

ScratchDrawing::ScratchDrawing(DispatchPtr vis, const std::optional<std::string>& templatePath, CheckLog& log)
    : vis_(std::move(vis)) {
    try {
        userWindow_ = objectOrNothing(*vis_, "ActiveWindow");
        if (userWindow_) {
            userPage_ = objectOrNothing(*userWindow_, "Page");
            userDrawing_ = nameOf(*userWindow_->object("Document"));
            if (userPage_) userPageName_ = nameOf(*userPage_);
        }
    } catch (const AutomationError&) {
        userWindow_.reset();
        userPage_.reset();
    }
    // A drawing the template made is the scratch one even when its check
    // differs: a second would leave the first open in the user's Visio.
    if (templatePath) {
        if (add(*templatePath, log, "a new drawing from the drawing template, then the active document")) return;
        log.adviseOnLast("the settings' template (Text5) must be a Visio template (.vstx, .vst) beside the program, "
                         "such as the shipped velmora.vstx; the checks go on in a blank drawing");
        if (scratch_) return;
    }
    add("", log, "a new blank drawing, then the active document");
}

bool ScratchDrawing::add(const std::string& path, CheckLog& log, const std::string& expected) {
    return log.check("Documents.Add(\"" + path + "\")", expected, [&] {
        openBefore_ = wholeNumber(vis_->object("Documents")->get("Count"));
        scratch_ = drawing::withAlertsAnswered(*vis_, [&] { return vis_->object("Documents")->object("Add", {path}); });
        const std::string name = nameOf(*scratch_);
        const std::string active = nameOf(*vis_->object("ActiveDocument"));
        return Finding{active == name, "\"" + name + "\" made, \"" + active + "\" active"};
    });
}

ScratchDrawing::~ScratchDrawing() {
    if (!scratch_) return;
    try {
        scratch_->put("Saved", true);
        scratch_->call("Close");
        if (userWindow_) userWindow_->call("Activate");
        if (userPage_) userWindow_->put("Page", userPage_);
    } catch (const AutomationError&) {
        // As for the workbook.
    }
}

void ScratchDrawing::close(CheckLog& log) {
    if (!scratch_) return;
    const DispatchPtr scratch = std::move(scratch_);
    log.check("Document.Saved = True, Document.Close",
              "the scratch drawing closed unsaved, " + std::to_string(openBefore_) + " document(s) open again", [&] {
                  scratch->put("Saved", true);
                  scratch->call("Close");
                  const int open = wholeNumber(vis_->object("Documents")->get("Count"));
                  return Finding{open == openBefore_, std::to_string(open) + " open"};
              });
    if (!userWindow_) return;
    log.check("Window.Activate, Window.Page = page",
              "the user's drawing \"" + userDrawing_ + "\" active again, showing page \"" + userPageName_ + "\"", [&] {
                  userWindow_->call("Activate");
                  if (userPage_) userWindow_->put("Page", userPage_);
                  const std::string drawing = nameOf(*vis_->object("ActiveDocument"));
                  const std::string page = nameOf(*vis_->object("ActivePage"));
                  return Finding{drawing == userDrawing_ && page == userPageName_,
                                 "\"" + drawing + "\" active, showing \"" + page + "\""};
              });
}

}  // namespace cabledraw::office_check
