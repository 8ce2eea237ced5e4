#include "common/forms/AutoComplete.h"

#include <QCompleter>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace fluvanta;

namespace {

QFileSystemModel* fileModel(QLineEdit& box) {
    return box.completer() ? qobject_cast<QFileSystemModel*>(box.completer()->model()) : nullptr;
}

}  // namespace

TEST(AutoComplete, InstallsAFileSystemCompleterAsTheFlagsAsk) {
    struct Case {
        std::uint32_t flags;
        bool filesListed;
        QCompleter::CompletionMode mode;
    } cases[] = {
        {SHACF_DEFAULT, true, QCompleter::PopupCompletion},
        {SHACF_FILESYSTEM, true, QCompleter::PopupCompletion},
        {SHACF_FILESYS_ONLY | SHACF_USETAB, true, QCompleter::PopupCompletion},
        {SHACF_FILESYS_DIRS, false, QCompleter::PopupCompletion},
        {SHACF_FILESYS_ONLY | SHACF_FILESYS_DIRS, false, QCompleter::PopupCompletion},
        {SHACF_FILESYSTEM | SHACF_URLHISTORY, true, QCompleter::PopupCompletion},
        {SHACF_FILESYS_DIRS | SHACF_AUTOSUGGEST_FORCE_OFF | SHACF_AUTOAPPEND_FORCE_ON, false,
         QCompleter::InlineCompletion},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        EXPECT_EQ(EnableAutoComplete(&box, c.flags), 0) << std::hex << c.flags;
        QFileSystemModel* model = fileModel(box);
        ASSERT_NE(model, nullptr) << std::hex << c.flags;
        EXPECT_TRUE(model->filter() & QDir::AllDirs);
        EXPECT_TRUE(model->filter() & QDir::NoDotAndDotDot);
        EXPECT_EQ(bool(model->filter() & QDir::Files), c.filesListed) << std::hex << c.flags;
        EXPECT_EQ(box.completer()->completionMode(), c.mode) << std::hex << c.flags;
        EXPECT_EQ(box.completer()->caseSensitivity(), Qt::CaseInsensitive);
    }
}

TEST(AutoComplete, ANullBoxFails) {
    EXPECT_NE(EnableAutoComplete(nullptr, SHACF_DEFAULT), 0);
    EXPECT_EQ(EnableAutoComplete(nullptr, SHACF_FILESYS_DIRS), E_INVALIDARG_RESULT);
}

TEST(AutoComplete, CallingAgainReplacesAndForcingOffRemoves) {
    QLineEdit box;
    ASSERT_EQ(EnableAutoComplete(&box, SHACF_FILESYSTEM), 0);
    QPointer<QCompleter> first = box.completer();
    ASSERT_TRUE(first);

    ASSERT_EQ(EnableAutoComplete(&box, SHACF_FILESYS_DIRS), 0);
    EXPECT_TRUE(first.isNull());  // the replaced completer is not left behind
    QPointer<QCompleter> second = box.completer();
    ASSERT_TRUE(second);
    EXPECT_FALSE(fileModel(box)->filter() & QDir::Files);

    EXPECT_EQ(EnableAutoComplete(&box, SHACF_FILESYSTEM | SHACF_AUTOSUGGEST_FORCE_OFF), 0);
    EXPECT_EQ(box.completer(), nullptr);
    EXPECT_TRUE(second.isNull());

    // Web-address sources alone: the program keeps no such history.
    ASSERT_EQ(EnableAutoComplete(&box, SHACF_DEFAULT), 0);
    EXPECT_EQ(EnableAutoComplete(&box, SHACF_URLHISTORY | SHACF_URLMRU), 0);
    EXPECT_EQ(box.completer(), nullptr);

    // Forcing off a box without a completer is no fault.
    QLineEdit plain;
    EXPECT_EQ(EnableAutoComplete(&plain, SHACF_AUTOSUGGEST_FORCE_OFF), 0);
    EXPECT_EQ(plain.completer(), nullptr);
}

TEST(AutoComplete, TheDirectoryFlagOffersFoldersOnly) {
    fluvanta::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Survey");
    fluvanta::test::writeFileBytes(dir.file("Sewer.ndf"), "");
    const QString prefix = QString::fromStdString(dir.path().string()) + "/S";

    auto offered = [&](std::uint32_t flags) {
        QLineEdit box;
        EXPECT_EQ(EnableAutoComplete(&box, flags), 0);
        QCompleter* completer = box.completer();
        // The file-system model reads folders in the background, as typing
        // reaches them; here the test folder is asked for at once.
        QFileSystemModel* model = fileModel(box);
        const QString folder = QString::fromStdString(dir.path().string());
        const int expected = flags & SHACF_FILESYS_DIRS ? 1 : 2;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QModelIndex at = model->index(folder);
            if (model->canFetchMore(at)) model->fetchMore(at);
            return model->rowCount(at) == expected;
        }, 5000));
        completer->setCompletionPrefix(prefix);
        QStringList names;
        for (int i = 0; completer->setCurrentRow(i); ++i) names << completer->currentCompletion();
        names.sort();
        return names;
    };
    const QString base = QString::fromStdString(dir.path().string()) + "/";
    EXPECT_EQ(offered(SHACF_FILESYSTEM), (QStringList{base + "Sewer.ndf", base + "Survey"}));
    EXPECT_EQ(offered(SHACF_FILESYS_DIRS), (QStringList{base + "Survey"}));
}
