#pragma once

#include "modules/cleaner/CleanupItem.h"

#include <QWidget>

class ElidedLabel;
class TextLine;
class QToolButton;
class Toggle;

// One candidate of the selected application: its switch, icon, title, path with "~", size and
// the button that shows it in the file manager. The row's hover help says which rule found it.
class LeftoverRow : public QWidget {
    Q_OBJECT
public:
    LeftoverRow(const CleanupItem& item, const QString& home, QWidget* parent = nullptr);

    // Follows the item's switch state without rebuilding the row.
    void setChosen(bool selected);

    Toggle* toggle() const { return toggle_; }
    const QString& title() const;
    const QString& shownPath() const;
    QString sizeText() const;
    QToolButton* revealButton() const { return reveal_; }

signals:
    void chosenChanged(bool selected);
    void revealRequested();

private:
    Toggle* toggle_;
    ElidedLabel* title_;
    ElidedLabel* path_;
    TextLine* size_;
    QToolButton* reveal_;
};
