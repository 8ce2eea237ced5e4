#include "users/UsersDialogs.h"

namespace fluvanta {
namespace {

UsersDialogPresenter* gPresenter = nullptr;

}  // namespace

UsersDialogPresenter& usersDialogs() { return gPresenter ? *gPresenter : headlessUsersDialogs(); }

UsersDialogPresenter* setUsersDialogs(UsersDialogPresenter* presenter) {
    UsersDialogPresenter* previous = gPresenter;
    gPresenter = presenter;
    return previous;
}

}  // namespace fluvanta
