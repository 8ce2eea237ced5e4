#include "common/forms/AutoComplete.h"

#include <QCompleter>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>

namespace fluvanta {

int EnableAutoComplete(QLineEdit* box, std::uint32_t flags) {
    if (!box) return E_INVALIDARG_RESULT;

    constexpr std::uint32_t fileSystemFlags = SHACF_FILESYSTEM | SHACF_FILESYS_ONLY | SHACF_FILESYS_DIRS;
    constexpr std::uint32_t webFlags = SHACF_URLHISTORY | SHACF_URLMRU;
    const bool fileSystem = (flags & fileSystemFlags) != 0 || (flags & webFlags) == 0;
    const bool suggest = (flags & SHACF_AUTOSUGGEST_FORCE_OFF) == 0;
    const bool append = (flags & SHACF_AUTOAPPEND_FORCE_ON) != 0;

    // A completer the box owns is deleted by QLineEdit when replaced.
    if (!fileSystem || (!suggest && !append)) {
        box->setCompleter(nullptr);
        return S_OK_RESULT;
    }

    auto* completer = new QCompleter(box);
    auto* model = new QFileSystemModel(completer);
    QDir::Filters filter = QDir::NoDotAndDotDot | QDir::AllDirs | QDir::Drives;
    if ((flags & SHACF_FILESYS_DIRS) == 0) filter |= QDir::Files;
    model->setFilter(filter);
    model->setRootPath(QString());  // start loading from the top of the disc
    completer->setModel(model);
    // Names are matched without regard to case, as paths typed into the
    // program are found on the disc (a stored "C:\KYR\data" finds "Kyr/Data").
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(suggest ? QCompleter::PopupCompletion : QCompleter::InlineCompletion);
    box->setCompleter(completer);
    return S_OK_RESULT;
}

}  // namespace fluvanta
