// Named plot settings in PlotManager.ini and the plot-window list text.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <numbers>

#include "common/ProjectSettings.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "printing/plot_settings/PlotSettingsFile.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

std::vector<std::string> Parts(const std::string& t) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const auto at = t.find(',', from);
        out.push_back(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

PlotSetting Sample(int windows) {
    PlotSetting s;
    s.Name = "Sheet 1";
    s.SavedAt = 46000.5;
    s.BannerDetails = "No Banner";
    s.Titles = {"Riverside Estate", "Surface water", "Phase 2"};
    s.DrawingNumber = "SW-101";
    s.Client = "Harbour Homes";
    s.Notes[0] = "Levels in metres";
    s.WindowCount = static_cast<std::int16_t>(windows);
    for (int w = 0; w < windows; ++w) {
        s.OriginX[w] = std::to_string(400100 + w);
        s.OriginY[w] = "200000.5";
        s.Scale[w] = "500";
        s.Rotation[w] = "000'00'00.0";
    }
    s.DeviceName = "Fluvanta PDF";
    s.Port = "PDF:";
    s.PaperSize = 8;
    s.PaperSource = 7;
    s.Orientation = 2;
    s.Datum = "OD";
    s.Grid = "OS";
    s.Issue = "A";
    s.Surveyor = "Lyle Survey";
    return s;
}

class PlotSettingsFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string file;
    void SetUp() override {
        ResetPrinters();
        file = dir.file("PlotManager.ini");
    }
    void TearDown() override { ResetPrinters(); }
};

TEST_F(PlotSettingsFileTest, RecordHas32Plus4nParts) {
    for (int n : {0, 1, 2, 11}) {
        const std::vector<std::string> p = Parts(PlotSettingRecordText(Sample(n), "Sheet 1"));
        ASSERT_EQ(p.size(), 32u + 4u * n) << n;
        EXPECT_EQ(p[18], std::to_string(n));
        EXPECT_EQ(p[19 + 4 * n], "Fluvanta PDF");
        EXPECT_EQ(p[21 + 4 * n], "8");
        EXPECT_EQ(p[23 + 4 * n], "2");
        EXPECT_EQ(p[28 + 4 * n], "Lyle Survey");
        EXPECT_EQ(p[30 + 4 * n], "");
        EXPECT_EQ(p[31 + 4 * n], "");
    }
    const std::vector<std::string> p = Parts(PlotSettingRecordText(Sample(2), "Other"));
    EXPECT_EQ(p[0], "Other");  // the name saved under
    EXPECT_EQ(p[1], "46000.5");
    // Window 0 then window 1: origin X, origin Y, scale, rotation.
    EXPECT_EQ(std::vector<std::string>(p.begin() + 19, p.begin() + 27),
              (std::vector<std::string>{"400100", "200000.5", "500", "000'00'00.0", "400101", "200000.5", "500",
                                        "000'00'00.0"}));
}

TEST_F(PlotSettingsFileTest, WrittenAndReadBack) {
    PlotSetting s = Sample(2);
    s.FeaturesToShow = 3;
    WritePlotSetting(file, s, "Sheet 1");
    WritePlotSetting(file, Sample(0), "Empty");
    const std::vector<PlotSetting> all = ReadPlotSettings(file);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Name, "");
    const PlotSetting& r = all[1];
    EXPECT_EQ(r.Name, "Sheet 1");
    EXPECT_EQ(r.Titles[2], "Phase 2");
    EXPECT_EQ(r.WindowCount, 2);
    EXPECT_EQ(r.OriginX[1], "400101");
    EXPECT_EQ(r.PaperSize, 8);
    EXPECT_EQ(r.PaperSource, 7);
    EXPECT_EQ(r.Orientation, 2);
    EXPECT_EQ(r.Surveyor, "Lyle Survey");
    EXPECT_EQ(r.FeaturesToShow, 3);  // kept in the first spare part
    EXPECT_EQ(all[2].WindowCount, 0);
    EXPECT_EQ(all[2].Datum, "OD");
}

std::string Join(const std::vector<std::string>& p, std::size_t count) {
    std::string t;
    for (std::size_t i = 0; i < count && i < p.size(); ++i) t += (i ? "," : "") + p[i];
    return t;
}

// Each field is read back from its own part: every text differs from every
// other, so a field taken from a neighbouring part shows.
TEST_F(PlotSettingsFileTest, EveryFieldComesBackFromItsOwnPart) {
    PlotSetting s = Sample(2);
    s.SavedAt = 46012.25;  // 21 December 2025, 06:00
    s.BannerDetails = "/home/amy/Banners/A1 landscape.ban";
    s.Titles = {"Title one", "Title two", "Title three"};
    s.OriginX[1] = "400250.75";
    s.OriginY[1] = "200410.5";
    s.Scale[1] = "250";
    s.Rotation[1] = "045'30'00.0";
    s.Spare = "kept as read";
    s.FeaturesToShow = 1;
    for (int k = 0; k < 10; ++k) s.Notes[k] = "Note line " + std::to_string(k + 1);
    WritePlotSetting(file, s, "Sheet 1");
    const std::vector<PlotSetting> all = ReadPlotSettings(file);
    ASSERT_EQ(all.size(), 2u);
    const PlotSetting& r = all[1];
    EXPECT_EQ(r.SavedAt, 46012.25);
    EXPECT_EQ(r.BannerDetails, "/home/amy/Banners/A1 landscape.ban");
    EXPECT_EQ(r.Titles, s.Titles);
    EXPECT_EQ(r.DrawingNumber, "SW-101");
    EXPECT_EQ(r.Client, "Harbour Homes");
    EXPECT_EQ(r.Notes, s.Notes);
    for (int w = 0; w < 2; ++w) {
        SCOPED_TRACE("window " + std::to_string(w));
        EXPECT_EQ(r.OriginX[w], s.OriginX[w]);
        EXPECT_EQ(r.OriginY[w], s.OriginY[w]);
        EXPECT_EQ(r.Scale[w], s.Scale[w]);
        EXPECT_EQ(r.Rotation[w], s.Rotation[w]);
    }
    EXPECT_EQ(r.DeviceName, "Fluvanta PDF");
    EXPECT_EQ(r.Port, "PDF:");
    EXPECT_EQ(r.Spare, "kept as read");
    EXPECT_EQ(r.Datum, "OD");
    EXPECT_EQ(r.Grid, "OS");
    EXPECT_EQ(r.Issue, "A");
    EXPECT_EQ(r.FeaturesToShow, 1);

    // Three windows end on part 30; a value cut after the printer's port
    // (parts 31 and 32) has lost its paper size: it is damaged, and neither
    // its own printer nor the current one stands in for what was cut.
    std::vector<std::string> p = Parts(PlotSettingRecordText(Sample(3), "S"));
    p[31] = "Drawing Office Plotter";
    PlotSetting cut;
    EXPECT_FALSE(ParsePlotSettingRecord(Join(p, 33), cut));
    EXPECT_EQ(cut.Name, "");
    EXPECT_EQ(cut.WindowCount, 0);
}

// Four windows end on part 34. The device, port, paper size, paper source
// and orientation follow as parts 35 to 39: a value that stops among them is
// cut; one that stops right after the windows or after the orientation is
// read (the first with the current printer).
TEST_F(PlotSettingsFileTest, AValueCutAmongThePrinterPartsIsDamaged) {
    const std::vector<std::string> p = Parts(PlotSettingRecordText(Sample(4), "W"));
    ASSERT_EQ(p.size(), 48u);
    const struct { std::size_t parts; bool read; } cuts[] = {
        {35, true}, {36, false}, {37, false}, {38, false}, {39, false}, {40, true},
    };
    for (const auto& c : cuts) {
        PlotSetting r;
        EXPECT_EQ(ParsePlotSettingRecord(Join(p, c.parts), r), c.read) << c.parts << " parts";
        EXPECT_EQ(r.Name, c.read ? "W" : "") << c.parts << " parts";
    }
    PlotSetting r;
    ASSERT_TRUE(ParsePlotSettingRecord(Join(p, 40), r));
    EXPECT_EQ(r.DeviceName, "Fluvanta PDF");
    EXPECT_EQ(r.PaperSource, 7);
    EXPECT_EQ(r.Orientation, 2);
    EXPECT_EQ(r.Datum, "");
}

// The file cut short inside its last entry, as a copy that stopped part way
// leaves it: the entry before stays whole, the cut one is listed as damaged
// and never read as a setting for the current printer. Four windows put the
// printer's parts (35 to 39) past the 32 every entry has.
TEST_F(PlotSettingsFileTest, AFileCutInsideItsLastEntry) {
    PlotSetting a = Sample(2);
    WritePlotSetting(file, a, "Sheet 1");
    PlotSetting b = Sample(4);
    b.DeviceName = "Drawing Office Plotter";
    b.Port = "LPT2:";
    b.PaperSize = 9;
    b.PaperSource = 15;
    WritePlotSetting(file, b, "Site A1");
    const std::string whole = readFileBytes(file);
    const std::size_t device = whole.find("Drawing Office Plotter");
    ASSERT_NE(device, std::string::npos);
    // Inside the device name, after it, after the port, after the paper
    // size, after the paper source.
    for (const std::string& upTo :
         {std::string("Drawing Office"), std::string("Drawing Office Plotter,"), std::string("Drawing Office Plotter,LPT2:"),
          std::string("Drawing Office Plotter,LPT2:,9"), std::string("Drawing Office Plotter,LPT2:,9,15")}) {
        SCOPED_TRACE(upTo);
        writeFileBytes(file, whole.substr(0, device + upTo.size()));
        ResetProfileState();
        std::vector<std::string> damaged;
        const std::vector<PlotSetting> all = ReadPlotSettings(file, &damaged);
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[1].Name, "Sheet 1");
        EXPECT_EQ(all[1].Surveyor, "Lyle Survey");
        EXPECT_EQ(all[2].Name, "");
        EXPECT_EQ(all[2].DeviceName, "");
        EXPECT_EQ(damaged, std::vector<std::string>{"Site A1"});
    }
}


TEST_F(PlotSettingsFileTest, ShortValuesAndDamagedEntries) {
    const std::vector<std::string> p = Parts(PlotSettingRecordText(Sample(2), "S"));
    PlotSetting s;
    // Two windows end on part 26; the orientation is part 31.
    ASSERT_TRUE(ParsePlotSettingRecord(Join(p, 32), s));
    EXPECT_EQ(s.Orientation, 2);
    EXPECT_EQ(s.PaperSource, 7);
    EXPECT_EQ(s.Datum, "");
    ASSERT_TRUE(ParsePlotSettingRecord(Join(p, 34), s));
    EXPECT_EQ(s.Datum, "OD");
    EXPECT_EQ(s.Grid, "");
    // Cut right after the features part (part 37 with two windows).
    PlotSetting shown = Sample(2);
    shown.FeaturesToShow = 5;
    ASSERT_TRUE(ParsePlotSettingRecord(Join(Parts(PlotSettingRecordText(shown, "S")), 38), s));
    EXPECT_EQ(s.FeaturesToShow, 5);
    // 31 parts: skipped, the name left empty.
    EXPECT_FALSE(ParsePlotSettingRecord(Join(p, 31), s));
    EXPECT_EQ(s.Name, "");
    // Without windows the printer's parts are 19 to 23: 31 parts hold them
    // all and are still too few; 32 are read.
    const std::vector<std::string> none = Parts(PlotSettingRecordText(Sample(0), "S"));
    EXPECT_FALSE(ParsePlotSettingRecord(Join(none, 31), s));
    EXPECT_EQ(s.Name, "");
    ASSERT_TRUE(ParsePlotSettingRecord(Join(none, 32), s));
    EXPECT_EQ(s.Surveyor, "Lyle Survey");
    // Eleven windows, the most a setting holds, are read: window 10's origin
    // is part 59, the device part 63.
    const std::vector<std::string> eleven = Parts(PlotSettingRecordText(Sample(11), "S"));
    ASSERT_TRUE(ParsePlotSettingRecord(Join(eleven, eleven.size()), s));
    EXPECT_EQ(s.WindowCount, 11);
    EXPECT_EQ(s.OriginX[10], "400110");
    EXPECT_EQ(s.DeviceName, "Fluvanta PDF");
    // A window count beyond 11, or more windows than the parts hold: refused.
    std::vector<std::string> q = p;
    q[18] = "12";
    EXPECT_FALSE(ParsePlotSettingRecord(Join(q, q.size()), s));
    q[18] = "9";
    EXPECT_FALSE(ParsePlotSettingRecord(Join(q, q.size()), s));
    // A number beyond its type's range makes the record damaged, never a
    // wrapped value: the window count, paper size and source (32-bit), the
    // orientation and the features to show (16-bit).
    const std::vector<std::string> full = Parts(PlotSettingRecordText(Sample(2), "S"));
    const struct { std::size_t part; const char* text; } beyond[] = {
        {18, "1e123"}, {18, "1003200000"}, {29, "1e123"}, {29, "-2147483649"}, {30, "3e9"}, {31, "32768"}, {31, "-40000"}, {37, "70000"},
    };
    for (const auto& b : beyond) {
        std::vector<std::string> r = full;
        ASSERT_LT(b.part, r.size());
        r[b.part] = b.text;
        EXPECT_FALSE(ParsePlotSettingRecord(Join(r, r.size()), s)) << "part " << b.part << " = " << b.text;
    }

    SetProfileValue(file, kSavedPlotSettings, "Good", Join(p, p.size()));
    SetProfileValue(file, kSavedPlotSettings, "Bad", Join(p, 31));
    std::vector<std::string> damaged;
    const std::vector<PlotSetting> all = ReadPlotSettings(file, &damaged);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Name, "S");
    EXPECT_EQ(all[2].Name, "");
    EXPECT_EQ(damaged, std::vector<std::string>{"Bad"});
}

TEST_F(PlotSettingsFileTest, NoPrinterPartsTakeTheCurrentPrinter) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    // Four windows end on part 34: a value that stops there has no printer.
    const std::vector<std::string> p = Parts(PlotSettingRecordText(Sample(4), "W"));
    PlotSetting r;
    ASSERT_TRUE(ParsePlotSettingRecord(Join(p, 35), r));
    EXPECT_EQ(r.WindowCount, 4);
    EXPECT_EQ(r.OriginX[3], "400103");
    EXPECT_EQ(r.DeviceName, kPdfPrinterName);
    EXPECT_EQ(r.Port, kPdfPrinterPort);
    EXPECT_EQ(r.PaperSize, CurrentPrinter().PaperSize());
    EXPECT_EQ(r.Orientation, CurrentPrinter().Orientation());
    EXPECT_EQ(r.PaperSource, 0);
}

TEST_F(PlotSettingsFileTest, CommasInTextsAndNamesWithEquals) {
    PlotSetting s = Sample(1);
    s.Titles[0] = "Riverside, Phase 2";
    s.Client = "Harbour Homes, Ltd";
    WritePlotSetting(file, s, "Sheet, A");
    const std::vector<PlotSetting> all = ReadPlotSettings(file);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Name, "Sheet, A");
    EXPECT_EQ(all[1].Titles[0], "Riverside, Phase 2");
    EXPECT_EQ(all[1].Client, "Harbour Homes, Ltd");
    EXPECT_EQ(all[1].Surveyor, "Lyle Survey");
    EXPECT_THROW(WritePlotSetting(file, s, "A=B"), RuntimeError);
    EXPECT_THROW(WritePlotSetting(file, s, "  "), RuntimeError);
    EXPECT_EQ(ReadPlotSettings(file).size(), 2u);
}

TEST_F(PlotSettingsFileTest, SavingInAnotherCaseReplacesTheEntry) {
    WritePlotSetting(file, Sample(0), "sheet 1");
    WritePlotSetting(file, Sample(1), "Sheet 1");
    const std::vector<PlotSetting> all = ReadPlotSettings(file);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Name, "Sheet 1");
    EXPECT_EQ(all[1].WindowCount, 1);
    // The key is the name as typed this time.
    EXPECT_NE(readFileBytes(file).find("\nSheet 1=Sheet 1,"), std::string::npos);
    EXPECT_EQ(readFileBytes(file).find("sheet 1="), std::string::npos);
}

// Saving again under the same name replaces the entry where it stands: the
// lists keep their order.
TEST_F(PlotSettingsFileTest, SavingUnderTheSameNameKeepsTheEntrysPlace) {
    WritePlotSetting(file, Sample(0), "Sheet 1");
    WritePlotSetting(file, Sample(1), "Site A1");
    WritePlotSetting(file, Sample(2), "Sheet 1");
    const std::vector<PlotSetting> all = ReadPlotSettings(file);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Name, "Sheet 1");
    EXPECT_EQ(all[1].WindowCount, 2);
    EXPECT_EQ(all[2].Name, "Site A1");
}

// Saving in another letter case takes the old entry out and writes the new
// one: when the new one cannot be written, the old one is still there.
TEST_F(PlotSettingsFileTest, AFailedSaveInAnotherCaseKeepsTheOldEntry) {
    WritePlotSetting(file, Sample(2), "sheet 1");
    const std::string before = readFileBytes(file);
    PlotSetting s = Sample(1);
    s.Titles[0] = "Riverside Estate\r\nSurface water";  // two lines pasted into one title
    EXPECT_THROW(WritePlotSetting(file, s, "Sheet 1"), RuntimeError);
    EXPECT_EQ(readFileBytes(file), before);
    ResetProfileState();
    const std::vector<PlotSetting> all = ReadPlotSettings(file);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Name, "sheet 1");
    EXPECT_EQ(all[1].WindowCount, 2);
}

TEST_F(PlotSettingsFileTest, WindowListText) {
    const int savedMode = gBearingMode;
    gBearingMode = 0;  // degrees
    PlotSetting s;
    SetPlotWindowList(s, "100.50,200,0,500|300,400," + CStr(std::numbers::pi / 2) + ",1000|", 46001.25);
    EXPECT_EQ(s.WindowCount, 2);
    EXPECT_EQ(s.OriginX[0], "100.5");  // trailing zeros gone
    EXPECT_EQ(s.Rotation[1], "090'00'00.0");
    EXPECT_EQ(s.SavedAt, 46001.25);
    EXPECT_EQ(PlotWindowListText(s), "100.5,200,0,500|300,400," + CStr(std::numbers::pi / 2) + ",1000|");
    // Without the closing "|" there is no window; a piece of three numbers
    // leaves its window as it was.
    SetPlotWindowList(s, "1,2,0,10", 0);
    EXPECT_EQ(s.WindowCount, 0);
    SetPlotWindowList(s, "1,2,0|", 0);
    EXPECT_EQ(s.WindowCount, 1);
    EXPECT_EQ(s.OriginX[0], "100.5");
    EXPECT_EQ(PlotWindowListText(PlotSetting{}), "");
    // A rotation text that cannot be read as an angle hands over no turn.
    PlotSetting unread;
    unread.WindowCount = 1;
    unread.OriginX[0] = "100";
    unread.OriginY[0] = "200";
    unread.Scale[0] = "500";
    unread.Rotation[0] = "north";
    EXPECT_EQ(PlotWindowListText(unread), "100,200,0,500|");
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "1,2,0,10|";
    EXPECT_THROW(SetPlotWindowList(s, twelve, 0), RuntimeError);
    EXPECT_EQ(s.WindowCount, 1);
    // Eleven windows, the most a setting holds, are all taken; the last keeps its own scale.
    std::string eleven;
    for (int i = 0; i < 10; ++i) eleven += "1,2,0,10|";
    eleven += "5,6,0,2500|";
    SetPlotWindowList(s, eleven, 0);
    EXPECT_EQ(s.WindowCount, 11);
    EXPECT_EQ(s.Scale[10], "2500");
    gBearingMode = savedMode;
}

// A decimal comma, as a German or French user's locale has.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(PlotSettingsFileTest, WindowListUsesAPointUnderACommaLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The C library's locale when one is installed, the C++ one always.
    std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    PlotSetting s;
    SetPlotWindowList(s, "12.5,20,0,500|", 0);
    const std::string list = PlotWindowListText(s);
    const std::string part = Parts(PlotSettingRecordText(s, "x"))[19];
    std::locale::global(previous);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(list, "12.5,20,0,500|");
    EXPECT_EQ(part, "12.5");
}

}  // namespace
}  // namespace fluvanta::test
