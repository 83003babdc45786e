#include "modules/screenshots/HotKey.h"

QString HotKey::display() const {
    QString text;
    if (mods & control)
        text += QChar(0x2303);
    if (mods & option)
        text += QChar(0x2325);
    if (mods & shift)
        text += QChar(0x21E7);
    if (mods & command)
        text += QChar(0x2318);
    return text + label;
}
