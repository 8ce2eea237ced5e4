#include "common/dialogs/DialogPresenter.h"

namespace fluvanta {
namespace {

DialogPresenter* gPresenter = nullptr;

}  // namespace

DialogPresenter& dialogPresenter() { return gPresenter ? *gPresenter : headlessDialogPresenter(); }

DialogPresenter* setDialogPresenter(DialogPresenter* presenter) {
    DialogPresenter* previous = gPresenter;
    gPresenter = presenter;
    return previous;
}

}  // namespace fluvanta
