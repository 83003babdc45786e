#pragma once

#include "platform/EventTaps.h"

#include <QObject>

#include <algorithm>
#include <vector>

// The shortcuts of one module that another program holds, as the event taps last answered.
// Pages show them next to the shortcut; the list changes when the settings or the other program
// change.
class TakenKeys : public QObject {
    Q_OBJECT
public:
    const std::vector<KeyCombo>& list() const { return list_; }
    bool contains(const KeyCombo& combo) const {
        return std::find(list_.begin(), list_.end(), combo) != list_.end();
    }
    void set(std::vector<KeyCombo> list) {
        if (list == list_)
            return;
        list_ = std::move(list);
        emit changed();
    }

signals:
    void changed();

private:
    std::vector<KeyCombo> list_;
};
