#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Reads property lists, the format of a bundle's Contents/Info.plist, in both of their encodings:
// XML ("<?xml ... <plist>") and binary ("bplist00"). The encoding is recognised from the bytes.
//
// Values come back as QVariant of these types:
//   dictionary -> QVariantMap      array -> QVariantList     string -> QString
//   integer    -> qint64           real  -> double           boolean -> bool
//   date       -> QDateTime (UTC)  data  -> QByteArray       binary UID -> quint64
// Anything malformed (truncated, cyclic, wrong nesting, unknown tags) gives an absent value;
// nothing throws.
namespace PropertyList {

// The whole property list, whatever its root type.
std::optional<QVariant> parse(const QByteArray& data);

// The "CFBundleIdentifier" string of an Info.plist's root dictionary; absent when the data is not a
// property list, the root is not a dictionary, or the key is missing, empty or not a string.
std::optional<QString> bundleIdentifier(const QByteArray& data);

// The same for a bundle on disk: reads BUNDLE/Contents/Info.plist (absent when it cannot be read).
std::optional<QString> bundleIdentifierOfBundle(const QString& bundlePath);

} // namespace PropertyList
