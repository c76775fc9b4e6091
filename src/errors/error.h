#pragma once
// What the user or the machine caused, as opposed to a fault of the
// program: a file that is missing, broken or held by another program, a
// system that refuses to read or write, an application whose call failed, a
// command line that cannot be run. Every such failure is an Error and
// carries its kind, so that a caller decides by the kind and shows it in
// the user's language; a program fault (std::logic_error, an out-of-range
// index, no memory) is none, and reaches the front end's last handler.

#include <stdexcept>
#include <string>

namespace cabledraw::errors {

enum class Kind {
    Missing,      // no such file or folder
    NotAFile,     // a folder or device where a file is wanted, or a file where a folder is
    TooLarge,     // larger than the bound its reader sets
    Io,           // the system refuses to read, write or lock it
    ReadOnly,     // the file, or its folder, is kept from changes
    Held,         // another program has the document open
    InUse,        // another run of the program holds it
    Changed,      // another program wrote the file since this run read it
    BadFile,      // its contents are not what such a file holds
    Application,  // a call to an application failed
    Usage,        // a command line, or a value given to the program, it cannot run with
    Settings,     // settings that the settings file cannot hold
    NoDisplay,    // nowhere to show the window
};

class Error : public std::runtime_error {
public:
    Error(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace cabledraw::errors
