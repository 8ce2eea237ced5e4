#include "printing/banners/forms/Pvx_PlotNotes.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"
#include "printing/banners/BannerNotes.h"

namespace fluvanta {

int PlotNotesPixels(int twips) { return (twips + 7) / 14; }

namespace {
int Px(int twips) { return PlotNotesPixels(twips); }

QLabel* Label(QWidget* parent, const char* text, int left, int top, QLineEdit* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->move(Px(left), Px(top));
    l->adjustSize();
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLineEdit* Box(QWidget* parent, const std::string& text, int left, int top, int width, int height = 285) {
    auto* e = new QLineEdit(toQString(text), parent);
    e->setGeometry(Px(left), Px(top), Px(width), Px(height));
    forms::selectAllOnFocus(e);  // typing over a box replaces its text
    return e;
}
}  // namespace

Pvx_PlotNotes::Pvx_PlotNotes(const PlotNotesDialogState& state, QWidget* parent) : QDialog(parent) {
    setObjectName("Pvx_PlotNotes");
    setWindowTitle("Plot Titles");
    // The layout was made for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    const PlotNotesBoxes& b = state.boxes;
    const PlotNotesLayout& l = state.layout;
    const BannerPrintTexts& t = state.texts;
    int y = 0;
    auto strip = [&](int i) -> QWidget* {
        auto* w = new QWidget(this);
        w->setObjectName(QString("Pic%1").arg(i));
        w->setGeometry(0, Px(y), Px(l.formWidth), Px(l.stripHeight[static_cast<std::size_t>(i)]));
        w->setVisible(l.stripShown[static_cast<std::size_t>(i)]);
        if (l.stripShown[static_cast<std::size_t>(i)]) y += l.stripHeight[static_cast<std::size_t>(i)];
        Pic[static_cast<std::size_t>(i)] = w;
        return w;
    };
    QWidget* p = strip(0);
    ClientData = Box(p, t.client, 1440, 60, 6165);
    Label(p, "&Client information", 120, 90, ClientData);
    ClientData->setVisible(b.client);

    p = strip(1);
    DrawingNum = Box(p, t.drawingNumber, l.drawingBoxLeft, 45, 1455);
    Label(p, "&Drawing No.", l.drawingLabelLeft, 75, DrawingNum)->setVisible(b.drawingNumber);
    DrawingNum->setVisible(b.drawingNumber);
    DatumBox = Box(p, t.datum, l.datumBoxLeft, 45, 1485);
    Label(p, "Datum", l.datumLabelLeft, 75, DatumBox)->setVisible(b.datum);
    DatumBox->setVisible(b.datum);
    IssueBox = Box(p, t.issue, l.issueBoxLeft, 45, 1485);
    Label(p, "Issue", l.issueLabelLeft, 75, IssueBox)->setVisible(b.issue);
    IssueBox->setVisible(b.issue);

    p = strip(2);
    GridBox = Box(p, t.grid, 960, 30, 6765);
    Label(p, "Grid", 240, 60, GridBox);
    p = strip(3);
    SurveyorBox = Box(p, t.surveyor, 960, 45, 6765);
    Label(p, "Surveyor", 120, 75, SurveyorBox);

    p = strip(4);
    TitleFrame = new QGroupBox("&Titles", p);
    TitleFrame->setGeometry(Px(60), 0, Px(l.formWidth - 120), Px(l.titleFrameHeight));
    for (int i = 0; i < 3; ++i) {
        const int row = l.titleRow[static_cast<std::size_t>(i)];
        const int top = row >= 0 ? kTitleRowTops[row] : kTitleRowTops[i];
        Title[static_cast<std::size_t>(i)] =
            Box(TitleFrame, t.titleLines[static_cast<std::size_t>(i)], 480, top, 7095 - 240, 315);
        QLabel* number = Label(TitleFrame, std::to_string(i + 1).c_str(), 240, top + 45,
                               Title[static_cast<std::size_t>(i)]);
        number->setVisible(row >= 0);
        Title[static_cast<std::size_t>(i)]->setVisible(row >= 0);
    }

    p = strip(5);
    AddFrame = new QGroupBox("N&otes", p);
    AddFrame->setGeometry(Px(60), 0, Px(l.formWidth - 120), Px(l.notesFrameHeight));
    AddFrame->setEnabled(b.notes > 0);
    for (int i = 0; i < 10; ++i) {
        NotesData[static_cast<std::size_t>(i)] =
            Box(AddFrame, t.noteLines[static_cast<std::size_t>(i)], 900, 240 + 240 * i, 6675 - 120, 255);
        const std::string caption = "Line " + std::to_string(i + 1);
        QLabel* label = Label(AddFrame, caption.c_str(), 90, 270 + 240 * i, NotesData[static_cast<std::size_t>(i)]);
        label->setVisible(i < b.notes);
        NotesData[static_cast<std::size_t>(i)]->setVisible(i < b.notes);
    }

    Picture1 = new QWidget(this);
    Picture1->setGeometry(0, Px(y), Px(l.formWidth), Px(l.buttonsHeight));
    OKButton = new QPushButton("OK", Picture1);
    OKButton->setGeometry(Px(l.formWidth / 2 - 1200), Px(60), Px(1095), Px(375));
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", Picture1);
    CancelButton->setGeometry(Px(l.formWidth / 2 + 105), Px(60), Px(1095), Px(375));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Px(l.formWidth), Px(y + l.buttonsHeight + 60));
}

void Pvx_PlotNotes::readBack(PlotNotesDialogState& state) const {
    const PlotNotesBoxes& b = state.boxes;
    auto take = [](QLineEdit* e, bool shown) { return shown ? fromQString(e->text()) : std::string(); };
    BannerPrintTexts& t = state.texts;
    t.client = take(ClientData, b.client);
    t.drawingNumber = take(DrawingNum, b.drawingNumber);
    t.datum = take(DatumBox, b.datum);
    t.issue = take(IssueBox, b.issue);
    t.grid = take(GridBox, b.grid);
    t.surveyor = take(SurveyorBox, b.surveyor);
    for (std::size_t i = 0; i < 3; ++i) t.titleLines[i] = take(Title[i], b.titles[i]);
    for (std::size_t i = 0; i < 10; ++i) t.noteLines[i] = take(NotesData[i], static_cast<int>(i) < b.notes);
}

namespace {
QWidget* gOwner = nullptr;
}

void InstallBannerForms(QWidget* owner) {
    gOwner = owner;
    gShowPlotNotesDialog = [](PlotNotesDialogState& state) {
        Pvx_PlotNotes dialog(state, gOwner);
        if (dialog.exec() != QDialog::Accepted) return false;
        dialog.readBack(state);
        return true;
    };
}

void RemoveBannerForms() {
    gShowPlotNotesDialog = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta
