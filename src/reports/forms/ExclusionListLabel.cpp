#include "reports/forms/ExclusionListLabel.h"

#include <QFont>
#include <QLabel>

namespace fluvanta::forms {

QLabel* ExclusionListLabel(QWidget* parent, const char* objectName, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(true);
    return label;
}

}  // namespace fluvanta::forms
