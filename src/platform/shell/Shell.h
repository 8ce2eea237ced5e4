#pragma once
// Starting other programs and opening documents with the desktop's opener.
//
// A program is always started from a program path and an argument list,
// never through a shell: no text is ever parsed for redirections, variables,
// ";" or quotes by anything but SplitCommandLine below, and every argument
// reaches the program exactly as given. The started program is detached: it
// runs on after this program ends, in its own session, with stdin from
// /dev/null, and is never left behind as a zombie.
//
// Only configured commands should be started this way (a setting the user
// made), never a program named by a value read from a data file.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// How the started program's window should appear. Linux has no portable way
// to ask a program for a minimised first window, so this is a wish that is
// not passed on; it keeps the callers' intent readable.
enum class ShellWindow { Normal, Minimised };

struct ShellStartResult {
    bool started = false;
    int error = 0;         // errno of the failure (ENOENT, EACCES, ...); 0 when started
    std::string program;   // the program file that was (or would have been) run
    std::string message;   // a sentence for the user when not started
};

// Starts `program` with `arguments` (argv[1..]). A program given without a
// "/" or "\" is looked for in the folders of $PATH; one with a separator is
// a path (a stored Windows path is found through ResolvePath). Returns at
// once: the result tells whether the program could be started (found and
// executed), not how it ended.
ShellStartResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              ShellWindow window = ShellWindow::Normal);

// Opens a document, folder or URL with the desktop's opener (xdg-open).
ShellStartResult OpenDocument(const std::string& pathOrUrl);

// Splits a configured command line into program and arguments: arguments are
// separated by blanks or tabs; double quotes group a part that holds blanks
// ("C:\Program Files\x" or "/opt/my tools/x"), and are removed; "" is an
// empty argument. A backslash is an ordinary character (Windows paths keep
// theirs). Nothing else is special. An empty or blank text gives no parts.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The full path of the program as StartProgram would run it, or "" when it
// cannot be found or is not executable.
std::string FindProgram(const std::string& program);

}  // namespace fluvanta
