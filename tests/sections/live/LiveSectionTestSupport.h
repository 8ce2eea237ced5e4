#pragma once
// A live section window over a recording picture, and network pipes as the
// section tool lists them: a pipe from (0,0) north to (0,10), its inverts
// falling from 10 to 9, a 300 mm bore with a 25 mm wall in a 0.9 m trench on
// a 100 mm bed with 300 mm of surround.
#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/RecordingCanvas.h"
#include "sections/live/LiveSectionWindow.h"

namespace fluvanta::sections::test {

class RecordingSectionView : public LiveSectionView {
public:
    RecordingSectionView() : pic(DeviceInfo{1000, 400, 96, 96}) {}
    Canvas& picture() override { return pic; }
    void pictureChanged() override { ++pictures; }
    void controlsChanged() override { ++controls; }
    void layoutChanged() override { ++layouts; }
    bool chooseColour(Colour& c) override {
        if (!colourAnswer) return false;
        c = *colourAnswer;
        return true;
    }
    // Answers the input box with the next text; "" at the end of the list
    // and cancel=true cancel it.
    void showInputBox(GeneralInput& box) override {
        messages.push_back(box.lblMessage);
        textLeft = box.textLeft;
        textWidth = box.textWidth;
        centreText = box.centreText;
        proposed.push_back(box.txtInput);
        if (next >= answers.size()) {
            box.CancelButton_Click();
            return;
        }
        box.txtInput = answers[next++];
        box.OKButton_Click();
    }
    void copyPicture() override { ++copies; }
    void closeWindow() override { closed = true; }

    RecordingCanvas pic;
    int pictures = 0, controls = 0, layouts = 0, copies = 0;
    double textLeft = 0, textWidth = 0;  // the input box's text field as last shown
    bool centreText = false;
    bool closed = false;
    std::optional<Colour> colourAnswer;
    std::vector<std::string> answers, messages, proposed;
    std::size_t next = 0;
};

inline SectionPipe TrenchPipe(double ue, double un, double de, double dn, double upInvert, double downInvert,
                              double radius = 0, std::string id = "MH2~MH1") {
    SectionPipe p;
    p.pipeID = std::move(id);
    p.pPipeType = "PVC300";
    p.pInternalDia = 0.3;
    p.pWallWidth = 0.025;
    p.pShallowDepth = 0.9;
    p.pDeepDepth = 1.2;
    p.pBedDepth = 0.1;
    p.pDepthSurround = 0.3;
    p.pDepthAboveTop = 0;
    p.upEast = ue;
    p.upNorth = un;
    p.downEast = de;
    p.downNorth = dn;
    p.upOutInvert = upInvert;
    p.downInInvert = downInvert;
    p.pipeArcRadius = radius;
    p.CalcTheParallels();
    return p;
}

}  // namespace fluvanta::sections::test
