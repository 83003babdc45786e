#pragma once

#include <QWidget>

#include <optional>

class ElidedLabel;
class QLabel;
struct InstalledApp;

// Under a desktop application's name: where it comes from and what removal takes away; for a
// Flatpak application or a system package the command that removes the application itself,
// selectable to copy; for one installed by hand its entry's file. Hidden for a bundle.
class OriginNote : public QWidget {
    Q_OBJECT
public:
    explicit OriginNote(QWidget* parent = nullptr);

    void showOrigin(const std::optional<InstalledApp>& app);

    QString text() const;
    // The command shown, empty when there is none.
    QString command() const;
    // The entry's file, shown for an application installed by hand; empty otherwise.
    QString entry() const;

    // The note for an application in the interface language; empty for a bundle.
    static QString textFor(const InstalledApp& app);

private:
    QLabel* text_;
    QLabel* command_;
    ElidedLabel* entry_;
};
