#include <gtest/gtest.h>

#include <string>

#include "platform/grid/Grid.h"
#include "platform/grid/GridImpl.h"

namespace fluvanta::gridimpl {
namespace {

FormatPatch Bold(bool on) {
    FormatPatch p;
    p.set = fbBold;
    p.f.bold = on;
    return p;
}
FormatPatch Italic(bool on) {
    FormatPatch p;
    p.set = fbItalic;
    p.f.italic = on;
    return p;
}
FormatPatch Font(const char* name, int size) {
    FormatPatch p;
    p.set = fbFont;
    p.f.fontName = name;
    p.f.fontSize = size;
    return p;
}
FormatPatch Combo(const char* list, bool editable) {
    FormatPatch p;
    p.set = fbCombo | fbComboEdit;
    p.f.comboList = list;
    p.f.comboEditable = editable;
    return p;
}
FormatPatch NumberWith(int decimals) {
    FormatPatch p;
    p.set = fbType | fbDecimals;
    p.f.type = CellType::Number;
    p.f.decimals = static_cast<std::int8_t>(decimals);
    return p;
}

TEST(GridFormatPool, PatchesAreTheSameExactlyWhenTheirSetFieldsAre) {
    // Two cells share a patch only when they show the same: a patch taken
    // for another would give a cell the wrong font, list or decimals.
    struct Case {
        const char* what;
        FormatPatch a, b;
        bool same;
    };
    FormatPatch boldWithStrayItalic = Bold(true);
    boldWithStrayItalic.f.italic = true;  // not set: does not count
    const Case cases[] = {
        {"bold, bold", Bold(true), Bold(true), true},
        {"bold, italic: other fields", Bold(true), Italic(true), false},
        {"bold on, bold off", Bold(true), Bold(false), false},
        {"a field not set does not count", Bold(true), boldWithStrayItalic, true},
        {"font, same font", Font("Arial", 10), Font("Arial", 10), true},
        {"font of another size", Font("Arial", 10), Font("Arial", 12), false},
        {"font of another name", Font("Arial", 10), Font("Tahoma", 10), false},
        {"combo, same combo", Combo("Yes\tNo", true), Combo("Yes\tNo", true), true},
        {"combo of another list", Combo("Yes\tNo", true), Combo("Yes\tNo\tMaybe", true), false},
        {"combo typed and picked only", Combo("Yes\tNo", true), Combo("Yes\tNo", false), false},
        {"3 and 2 decimals", NumberWith(3), NumberWith(2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.same) << c.what;
        EXPECT_EQ(c.b == c.a, c.same) << c.what;
        if (c.same && c.a.f == c.b.f) {  // the pool's patches hold defaults where unset
            EXPECT_EQ(FormatPatchHash{}(c.a), FormatPatchHash{}(c.b)) << c.what;
        }
        // The pool gives equal patches one id and others their own.
        FormatPool pool;
        const std::uint32_t ia = pool.intern(c.a), ib = pool.intern(c.b);
        EXPECT_NE(ia, 0u) << c.what;
        EXPECT_EQ(ia == ib, c.same) << c.what;
        EXPECT_TRUE(pool.get(ib) == c.b) << c.what;
    }
}

TEST(GridFormatPool, InterningKeepsOnePatchPerFormat) {
    // A sheet of thousands of rows sets the same few patches over and over;
    // each stays one entry, whichever other patches came in between.
    FormatPool pool;
    const std::uint32_t n3 = pool.intern(NumberWith(3));
    const std::uint32_t arial = pool.intern(Font("Arial", 10));
    const std::uint32_t combo = pool.intern(Combo("Yes\tNo", false));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool.intern(NumberWith(3)), n3);
        EXPECT_EQ(pool.intern(Font("Arial", 10)), arial);
        EXPECT_EQ(pool.intern(Combo("Yes\tNo", false)), combo);
        EXPECT_EQ(pool.intern(NumberWith(2)), pool.intern(NumberWith(2)));
    }
    EXPECT_EQ(pool.intern(FormatPatch{}), 0u);  // the empty patch is id 0
}

TEST(GridFormatPool, ScalarMergeAndWithoutGiveThePatchOfTheirFields) {
    FormatPool pool;
    struct Case {
        std::uint32_t bit;
        std::int32_t value;
        bool (*shows)(const CellFormat&);
    };
    const Case cases[] = {
        {fbLocked, 1, [](const CellFormat& f) { return f.locked; }},
        {fbLocked, 0, [](const CellFormat& f) { return !f.locked; }},
        {fbBold, 1, [](const CellFormat& f) { return f.bold; }},
        {fbItalic, 1, [](const CellFormat& f) { return f.italic; }},
        {fbWrap, 1, [](const CellFormat& f) { return f.wrap; }},
        {fbComboEdit, 1, [](const CellFormat& f) { return f.comboEditable; }},
        {fbComboEdit, 0, [](const CellFormat& f) { return !f.comboEditable; }},
        {fbDecimals, 4, [](const CellFormat& f) { return f.decimals == 4; }},
        {fbBack, 0xC0FFEE, [](const CellFormat& f) { return f.backColor == 0xC0FFEE; }},
        {fbFore, 0x102030, [](const CellFormat& f) { return f.foreColor == 0x102030; }},
    };
    for (const Case& c : cases) {
        const std::uint32_t id = pool.scalar(c.bit, c.value);
        ASSERT_NE(id, 0u) << c.bit;
        EXPECT_EQ(pool.get(id).set, c.bit) << c.bit;
        EXPECT_TRUE(c.shows(pool.get(id).f)) << c.bit << " " << c.value;
        EXPECT_EQ(pool.scalar(c.bit, c.value), id) << c.bit;
    }
    // Bold over "Number, 3 decimals", then the decimals taken off again.
    const std::uint32_t n3 = pool.intern(NumberWith(3));
    const std::uint32_t merged = pool.merge(n3, pool.scalar(fbBold, 1));
    EXPECT_EQ(pool.get(merged).set, fbType | fbDecimals | fbBold);
    EXPECT_EQ(pool.get(merged).f.decimals, 3);
    EXPECT_TRUE(pool.get(merged).f.bold);
    const std::uint32_t plain = pool.without(merged, fbDecimals);
    EXPECT_EQ(pool.get(plain).set, fbType | fbBold);
    EXPECT_EQ(pool.get(plain).f.type, CellType::Number);
    EXPECT_EQ(pool.without(plain, fbType | fbBold), 0u);
}

}  // namespace
}  // namespace fluvanta::gridimpl
