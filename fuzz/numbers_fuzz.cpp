// Val, the strict readers, Format, CStr and Str: no input crashes them, and
// every number they write reads back through Val as the same number (a
// CStr text is a fixpoint: CStr(Val(CStr(x))) == CStr(x)).
//
// Input: a text, optionally followed by a line feed and a Format pattern;
// its first eight bytes are also taken as the bits of a double.
#include "FuzzSupport.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

#include <cmath>
#include <cstring>
#include <optional>

using namespace fluvanta;

namespace {

std::optional<double> tryVal(std::string_view s) {
    try {
        return Val(s);
    } catch (const RuntimeError& e) {
        FUZZ_EXPECT(e.number() == err::Overflow, "Val raised " + std::to_string(e.number()));
        return std::nullopt;
    }
}

// A finite number's CStr text reads back without error, as the same text.
void checkRoundTrip(double v) {
    if (!std::isfinite(v)) return;
    const std::string text = CStr(v);
    auto back = tryVal(text);
    FUZZ_EXPECT(back.has_value(), "Val(\"" + text + "\") overflows");
    FUZZ_EXPECT(CStr(*back) == text, "CStr(Val(\"" + text + "\")) = \"" + CStr(*back) + "\"");
    auto strict = ParseNumberStrict(text);
    FUZZ_EXPECT(strict && *strict == *back, "the strict reader disagrees on \"" + text + "\"");
    const std::string str = Str(v);
    auto fromStr = tryVal(str);
    FUZZ_EXPECT(fromStr && *fromStr == *back, "Val(Str(x)) differs from Val(CStr(x)) for \"" + text + "\"");
    const float f = static_cast<float>(v);
    if (std::isfinite(f)) {
        const std::string ft = CStr(f);
        auto fb = tryVal(ft);
        FUZZ_EXPECT(fb.has_value(), "Val(\"" + ft + "\") (a float) overflows");
        FUZZ_EXPECT(CStr(static_cast<float>(*fb)) == ft, "float text \"" + ft + "\" does not read back");
    }
    // The three-decimal text of the worksheets reads back too.
    auto fixed = tryVal(Format(v, "0.000"));
    FUZZ_EXPECT(fixed.has_value(), "Val(Format(x, \"0.000\")) overflows for " + text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto nl = in.find('\n');
    const std::string_view text = in.substr(0, nl);
    const std::string_view pattern = nl == std::string_view::npos ? std::string_view() : in.substr(nl + 1);

    if (auto v = tryVal(text)) checkRoundTrip(*v);
    try {
        if (auto v = ParseNumberStrict(text)) {
            checkRoundTrip(*v);
            FUZZ_EXPECT(IsNumeric(text), "IsNumeric disagrees with the strict reader");
        }
    } catch (const RuntimeError& e) {
        FUZZ_EXPECT(e.number() == err::Overflow, "the strict reader raised " + std::to_string(e.number()));
    }
    // Format never fails on a pattern, whatever it holds.
    if (pattern.size() <= 256) {
        try {
            (void)Format(text, pattern);
            if (auto v = tryVal(text)) (void)Format(*v, pattern);
            (void)Format(static_cast<long long>(size) - 7, pattern);
        } catch (const RuntimeError& e) {
            FUZZ_EXPECT(e.number() == err::Overflow || e.number() == err::InvalidProcedureCall,
                        "Format raised " + std::to_string(e.number()));
        }
    }
    if (size >= 8) {
        double d;
        std::memcpy(&d, data, sizeof d);
        checkRoundTrip(d);
        (void)Str(d);
        (void)Format(d, "#,##0.00");
        (void)Format(d, "0.00E+00");
    }
    return 0;
}
