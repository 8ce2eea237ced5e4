#pragma once
// "Plot Titles": the face of the banner notes (printing/banners/
// BannerNotes.h). Only the boxes the banner prints are shown, the strips
// closed up as the layout says; OK takes the texts back.
#include <QDialog>

#include <array>
#include "common/commands/Module.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace fluvanta {

struct PlotNotesDialogState;

// Screen pixels of a layout size in twips (a little wider than 15 twips a
// pixel, so that the labels of a Linux font fit where they were designed).
int PlotNotesPixels(int twips);

class Pvx_PlotNotes : public QDialog {
public:
    Pvx_PlotNotes(const PlotNotesDialogState& state, QWidget* parent);
    // The texts of the boxes back into `state` (boxes not shown: empty).
    void readBack(PlotNotesDialogState& state) const;

    std::array<QWidget*, 6> Pic{};  // Pic0 .. Pic5
    QWidget* Picture1 = nullptr;
    QLineEdit* ClientData = nullptr;
    QLineEdit* DrawingNum = nullptr;
    QLineEdit* DatumBox = nullptr;
    QLineEdit* IssueBox = nullptr;
    QLineEdit* GridBox = nullptr;
    QLineEdit* SurveyorBox = nullptr;
    std::array<QLineEdit*, 3> Title{};
    std::array<QLineEdit*, 10> NotesData{};
    QGroupBox* TitleFrame = nullptr;
    QGroupBox* AddFrame = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// gShowPlotNotesDialog shows the dialog over `owner`.
void InstallBannerForms(QWidget* owner);
void RemoveBannerForms();
// Loads them for its lifetime.
using BannerFormsModule = Module<InstallBannerForms, RemoveBannerForms>;

}  // namespace fluvanta
