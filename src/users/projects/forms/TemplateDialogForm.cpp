#include "users/projects/forms/TemplateDialogForm.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"
#include "users/forms/UsersFormSupport.h"

namespace fluvanta::forms {

TemplateDialogForm::TemplateDialogForm(TemplateDialogModel& model, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model) {
    setObjectName("TemplateDialog");
    setWindowTitle(TemplateDialogModel::kCaption);
    // The controls stand where the dialog's layout puts them; the client area
    // holds them all (the buttons end 4575 twips down).
    setFixedSize(toPixels(8175), toPixels(4680));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setGeometry(0, 0, toPixels(8145), toPixels(420));
    TemplateCombo = new QComboBox(Toolbar1);
    TemplateCombo->setObjectName("TemplateCombo");
    // Room is left for the three buttons in the desktop's larger toolbar.
    TemplateCombo->setFixedWidth(toPixels(6300));
    Toolbar1->addWidget(TemplateCombo);
    struct Button {
        const char* key;
        const char* tip;
        const char* image;
    };
    for (const Button& b : {Button{"new", "New Template", "new"}, Button{"delete", "Detete Template", "delete"},
                            Button{"reset", "Reset Template", "refresh"}}) {
        QAction* a = Toolbar1->addAction(usersImage(b.image), b.tip);
        a->setObjectName(b.key);
        const std::string key = b.key;
        connect(a, &QAction::triggered, this, [this, key] {
            model_.clickToolbar(key);
            refresh();
        });
    }
    TreeCtrl = new QTreeWidget(this);
    TreeCtrl->setObjectName("TreeCtrl");
    TreeCtrl->setHeaderHidden(true);
    TreeCtrl->setGeometry(toPixels(120, 480, 7935, 2775));
    TreeCtrl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeCtrl, &QTreeWidget::customContextMenuRequested, this, &TemplateDialogForm::treeMenu);
    connect(TreeCtrl, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { item->setExpanded(true); });
    connect(TreeCtrl, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) model_.TreeCtrl.select(item->data(0, Qt::UserRole).toInt());
    });

    const char* items[2] = {TemplateDialogModel::kObsItem, TemplateDialogModel::kCoordItem};
    for (int k = 0; k < 2; ++k) {
        cboDefDirs[static_cast<std::size_t>(k)] = new QComboBox(this);
        cboDefDirs[static_cast<std::size_t>(k)]->setObjectName(QString("cboDefDirs%1").arg(k));
        cboDefDirs[static_cast<std::size_t>(k)]->setGeometry(toPixels(120, 3360 + 360 * k, 2895, 315));
        cboDefDirs[static_cast<std::size_t>(k)]->addItem(items[k]);
        defText[static_cast<std::size_t>(k)] = new QComboBox(this);
        defText[static_cast<std::size_t>(k)]->setObjectName(QString("defText%1").arg(k));
        defText[static_cast<std::size_t>(k)]->setGeometry(toPixels(3120, 3360 + 360 * k, 4935, 315));
        connect(cboDefDirs[static_cast<std::size_t>(k)], qOverload<int>(&QComboBox::activated), this, [this, k] {
            model_.clickCboDefDirs(k);
            refresh();
        });
        connect(defText[static_cast<std::size_t>(k)], qOverload<int>(&QComboBox::activated), this, [this, k](int i) {
            model_.clickDefText(k, i);
            refresh();
        });
    }
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(toPixels(5520, 4200, 1215, 375));
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(toPixels(6840, 4200, 1215, 375));
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.clickOK();
        // A save that failed keeps the dialog open with its edits.
        if (model_.hidden) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &TemplateDialogForm::reject);
    connect(TemplateCombo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        model_.clickTemplateCombo(i);
        refresh();
    });
    refresh();
}

void TemplateDialogForm::refresh() {
    {
        const QSignalBlocker block(TemplateCombo);
        TemplateCombo->clear();
        for (const auto& t : model_.TemplateCombo) TemplateCombo->addItem(toQString(t));
        TemplateCombo->setCurrentIndex(model_.TemplateComboIndex);
    }
    {
        const QSignalBlocker block(TreeCtrl);
        showDirectoryTree(TreeCtrl, model_.TreeCtrl);
    }
    for (int k = 0; k < 2; ++k) {
        QComboBox* image = cboDefDirs[static_cast<std::size_t>(k)];
        image->setItemIcon(0, usersImage(toQString(model_.cboDefDirsImage[static_cast<std::size_t>(k)])));
        const QSignalBlocker block(defText[static_cast<std::size_t>(k)]);
        defText[static_cast<std::size_t>(k)]->clear();
        for (const auto& d : model_.defText[static_cast<std::size_t>(k)])
            defText[static_cast<std::size_t>(k)]->addItem(toQString(d));
        defText[static_cast<std::size_t>(k)]->setCurrentIndex(model_.defTextIndex[static_cast<std::size_t>(k)]);
    }
}

void TemplateDialogForm::treeMenu(const QPoint& at) {
    const std::vector<std::string> entries = model_.treeMenu();
    if (entries.empty()) return;
    QMenu menu(this);
    std::vector<QAction*> actions;
    for (const auto& e : entries) actions.push_back(e.empty() ? menu.addSeparator() : menu.addAction(toQString(e)));
    QAction* chosen = menu.exec(TreeCtrl->viewport()->mapToGlobal(at));
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (chosen && actions[i] == chosen) model_.treeCommand(static_cast<int>(i) + 1);
    refresh();
}

void TemplateDialogForm::reject() {
    model_.clickCancel();
    QDialog::reject();
}

}  // namespace fluvanta::forms
