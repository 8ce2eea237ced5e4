#pragma once
// Shared by the fuzz targets: a private folder for the files a target writes
// (HOME and the XDG folders point into it, so nothing touches the user's own
// settings), a user-interface service that answers every box with its default
// and keeps nothing, and the check that ends a run when a target's
// expectation fails.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta::fuzz {

// Sets the process up once: private folder, environment, quiet UI. Every
// target calls it from LLVMFuzzerInitialize (or first thing).
void Init();

// The private folder (ends without "/").
const std::string& Folder();

// Writes the bytes to a file of that name in the private folder and returns
// its path.
std::string WriteFile(std::string_view name, const std::uint8_t* data, std::size_t size);
std::string WriteFile(std::string_view name, std::string_view bytes);

// Reads the workbook file as a whole book and checks that a failure leaves
// the grid as it was and that a read stays within the sheet limits.
void CheckWorkbookRead(const std::string& path);

// Where two texts first differ: the line of each (numbered from 1).
std::string FirstDifference(std::string_view a, std::string_view b);

// Ends the run with the message when the condition fails (a finding).
[[noreturn]] void Fail(const char* target, const std::string& what);
#define FUZZ_EXPECT(cond, what)                                       \
    do {                                                              \
        if (!(cond)) ::fluvanta::fuzz::Fail(__FILE__, (what));        \
    } while (0)

}  // namespace fluvanta::fuzz
