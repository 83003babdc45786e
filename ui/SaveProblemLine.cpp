/*
 * Shows a warning line while the settings store reports a save problem. The visible sentence is
 * fixed; the reported problem only decides whether the line shows and what its tooltip says.
 */
#include "ui/SaveProblemLine.h"

#include "core/Localization.h"
#include "platform/UserDefaults.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"

#include <QHBoxLayout>
#include <QLabel>

SaveProblemLine::SaveProblemLine(UserDefaults& store, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(
        Labels::symbol(QStringLiteral("exclamationmark.triangle.fill"), 14, SystemColor::orange(), this), 0,
        Qt::AlignVCenter);
    text_ = Labels::wrapping(L(u"Настройки не удаётся сохранить: изменения действуют до выхода из Velmora."),
                             Fonts::callout(), SystemColor::secondaryLabel(), 0, this);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Takes over a problem that arose before this widget existed; the connection below delivers
    // only later changes.
    follow(store.saveProblem());
    connect(&store, &UserDefaults::saveProblemChanged, this, &SaveProblemLine::follow);
}

QString SaveProblemLine::text() const {
    return text_->text();
}

void SaveProblemLine::follow(const QString& problem) {
    // An empty problem means saving works, so the line hides and its tooltip is cleared as well.
    setVisible(!problem.isEmpty());
    // The cause, in the store's own words, for whoever looks closer.
    setToolTip(problem);
}
