#pragma once
// The one-line input box (Pvx_GeneralInput): a message of several lines, a
// text to edit, OK and Cancel. The caller fills the message and the proposed
// text, shows it modally and reads the answer from gInputOK, gInputCancelled
// and the text. The box checks nothing; its caller validates the text and
// may show it again.
//
// The answer flags are reset only when the box is loaded (Form_Load), so a
// caller that shows the same box again without loading it reads the flags of
// the last answer until the next one; callers read gInputCancelled first.
#include <string>

namespace fluvanta {

inline bool gInputOK = false;
inline bool gInputCancelled = false;

struct GeneralInput {
    std::string caption;     // empty unless the caller sets one
    std::string lblMessage;  // the message
    std::string txtInput;    // the proposed text, then the answer
    // Where the text field stands, as parts of the box's inside width (the
    // caller may narrow and centre it); 0 width: the full width.
    double textLeft = 0, textWidth = 0;
    bool centreText = false;
    bool loaded = false;

    void Form_Load() {
        loaded = true;
        gInputOK = false;
        gInputCancelled = false;
    }
    void OKButton_Click() { gInputOK = true; }
    void CancelButton_Click() { gInputCancelled = true; }
    // The close box: cancelled, and the box is unloaded as well.
    void Form_QueryUnload() {
        gInputCancelled = true;
        loaded = false;
    }
    void Unload() { loaded = false; }
};

}  // namespace fluvanta
