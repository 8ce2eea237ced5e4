#pragma once
// What a scenario checks of a PDF the program printed: which PDFs a folder
// holds, and whether a file is a whole PDF with pages (read from its bytes,
// as any reader would find them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace fluvanta::scenario {

// The .pdf files of a folder, by name; none when the folder does not exist.
inline std::vector<std::filesystem::path> PdfsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".pdf") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The pages of a PDF: the page objects of its page tree ("/Type /Page",
// not "/Pages").
inline int PdfPageCount(const std::string& bytes) {
    static const std::regex page(R"(/Type\s*/Page(?![s\w]))");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

// A whole PDF: the header, at least one page, the end-of-file mark, and more
// than `minimumBytes` (a page of drawing, not an empty sheet).
inline ::testing::AssertionResult IsPdfWithPages(const std::filesystem::path& file, std::size_t minimumBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << file << " cannot be read";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.rfind("%PDF-", 0) != 0) return ::testing::AssertionFailure() << file << " does not start with %PDF-";
    if (bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) == std::string::npos)
        return ::testing::AssertionFailure() << file << " does not end with %%EOF";
    const int pages = PdfPageCount(bytes);
    if (pages < 1) return ::testing::AssertionFailure() << file << " has no pages";
    if (bytes.size() <= minimumBytes)
        return ::testing::AssertionFailure() << file << " holds only " << bytes.size() << " bytes";
    return ::testing::AssertionSuccess() << file << ": " << pages << " pages, " << bytes.size() << " bytes";
}

// A copy of a printed PDF beside the screenshots, to look at after a run.
inline void KeepPdf(const test::TempDir& dir, const std::filesystem::path& pdf, const std::string& name) {
    std::error_code ec;
    std::filesystem::copy_file(pdf, test::screenshotPath(dir, name), std::filesystem::copy_options::overwrite_existing,
                               ec);
}

}  // namespace fluvanta::scenario
