#pragma once

#include <QString>
#include <QStringList>

// A modal alert (NSAlert runModal): blocks until the user picks a button.
struct AlertRequest {
    QString message;
    QString informativeText;
    // Button titles, first = default; empty means one "OK" button.
    QStringList buttons;
};

class Alerts {
public:
    virtual ~Alerts() = default;
    // Index of the button chosen (0 = first).
    virtual int runModal(const AlertRequest& request) = 0;
};
