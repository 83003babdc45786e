#pragma once

#include "ui/GroupedForm.h"

class AppStatus;
class BundleInfo;
struct Platform;
class QAbstractButton;
class QComboBox;
class QLabel;

// The detail view for the general page: language, launch at login, the permission banner,
// the version and module count, and the button that quits.
class GeneralPage : public GroupedForm {
    Q_OBJECT
public:
    // The language is stored in the platform's settings; the version is its bundle's.
    GeneralPage(AppStatus& status, const Platform& platform, QWidget* parent = nullptr);

    QComboBox* languagePicker() const { return language_; }
    QAbstractButton* launchToggle() const { return launch_; }
    QLabel* versionLabel() const { return version_; }

    // The bundle's short version string, or "—" when it has none.
    static QString versionText(const BundleInfo* bundle);

private:
    QComboBox* language_;
    QAbstractButton* launch_;
    QLabel* version_;
};
