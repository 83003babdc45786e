#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// Both encodings count dates in seconds from 2001-01-01 00:00:00 UTC.
QDateTime referenceDate() {
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

// Nesting deeper than this is refused rather than risking the stack on hostile input.
constexpr int maxDepth = 512;

// What one file may decode into, counted in bytes of values: a value slot (a list entry, a map
// entry counts three) is a QVariant, text two bytes a character. A real Info.plist needs a few
// kilobytes; a small hostile file whose objects overlap or repeat could otherwise ask for
// gigabytes. A file over the budget reads as unreadable.
class Budget {
public:
    static constexpr std::uint64_t limit = 32ull << 20;
    static constexpr std::uint64_t slot = sizeof(QVariant);

    bool spend(std::uint64_t bytes) {
        if (bytes > limit - spent_) {
            spent_ = limit;
            return false;
        }
        spent_ += bytes;
        return true;
    }

private:
    std::uint64_t spent_ = 0;
};

// Dates are seconds from 2001-01-01; beyond a few million years (or not a number) is malformed.
std::optional<QDateTime> dateAfterReference(double seconds) {
    constexpr double farthest = 1e14;
    if (!(std::fabs(seconds) <= farthest))
        return std::nullopt;
    return referenceDate().addMSecs(std::llround(seconds * 1000.0));
}

// ---- XML ------------------------------------------------------------------------------------

class XmlReader {
public:
    explicit XmlReader(const QByteArray& data) : xml_(data) {}

    std::optional<QVariant> document() {
        if (!nextElement())
            return std::nullopt;
        std::optional<QVariant> root;
        if (xml_.name() == u"plist") {
            // <plist> holds exactly one value.
            if (!nextElement())
                return std::nullopt;
            root = value(0);
            if (!root || !closes())
                return std::nullopt;
        } else {
            root = value(0);
            if (!root)
                return std::nullopt;
        }
        // Nothing but comments and whitespace may follow the root.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement() || (xml_.isCharacters() && !xml_.isWhitespace()))
                return std::nullopt;
        }
        if (xml_.hasError())
            return std::nullopt;
        return root;
    }

private:
    // Moves to the next start element; false at an end element, the end, or an error.
    bool nextElement() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement())
                return true;
            if (xml_.isEndElement())
                return false;
            if (xml_.isCharacters() && !xml_.isWhitespace())
                return false;
        }
        return false;
    }

    // Moves past whitespace to the end element of the current container.
    bool closes() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement())
                return true;
            if (xml_.isStartElement() || (xml_.isCharacters() && !xml_.isWhitespace()))
                return false;
        }
        return false;
    }

    // Text content of a leaf element, which must not hold further elements.
    std::optional<QString> text() {
        const QString content = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError() || !budget_.spend(2 * std::uint64_t(content.size())))
            return std::nullopt;
        return content;
    }

    // The value whose start element the reader is on; afterwards it is on that value's end.
    std::optional<QVariant> value(int depth) {
        if (depth > maxDepth || !budget_.spend(Budget::slot * 3))
            return std::nullopt;
        const QStringView tag = xml_.name();
        if (tag == u"dict")
            return dictionary(depth);
        if (tag == u"array")
            return array(depth);
        if (tag == u"true" || tag == u"false") {
            const bool flag = tag == u"true";
            const auto content = text();
            if (!content || !content->trimmed().isEmpty())
                return std::nullopt;
            return QVariant(flag);
        }
        const QString name = tag.toString();
        const auto content = text();
        if (!content)
            return std::nullopt;
        if (name == u"string")
            return QVariant(*content);
        if (name == u"integer")
            return integer(content->trimmed());
        if (name == u"real")
            return real(content->trimmed());
        if (name == u"date")
            return date(content->trimmed());
        if (name == u"data")
            return data(*content);
        return std::nullopt;
    }

    std::optional<QVariant> dictionary(int depth) {
        QVariantMap map;
        while (nextElement()) {
            if (xml_.name() != u"key")
                return std::nullopt;
            const auto key = text();
            if (!key || !nextElement())
                return std::nullopt;
            auto item = value(depth + 1);
            if (!item)
                return std::nullopt;
            map.insert(*key, *item);
        }
        if (xml_.hasError() || !xml_.isEndElement())
            return std::nullopt;
        return QVariant(map);
    }

    std::optional<QVariant> array(int depth) {
        QVariantList list;
        while (nextElement()) {
            auto item = value(depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        if (xml_.hasError() || !xml_.isEndElement())
            return std::nullopt;
        return QVariant(list);
    }

    static std::optional<QVariant> integer(const QString& digits) {
        bool ok = false;
        qint64 number = 0;
        if (digits.startsWith(u"0x") || digits.startsWith(u"0X"))
            number = digits.mid(2).toLongLong(&ok, 16);
        else if (digits.startsWith(u"-0x") || digits.startsWith(u"-0X"))
            number = -digits.mid(3).toLongLong(&ok, 16);
        else
            number = digits.toLongLong(&ok, 10);
        if (ok)
            return QVariant(number);
        // Values above the signed range are written in plists as unsigned 64-bit numbers.
        const quint64 unsignedNumber = digits.toULongLong(&ok, 10);
        if (ok)
            return QVariant(static_cast<qint64>(unsignedNumber));
        return std::nullopt;
    }

    static std::optional<QVariant> real(const QString& digits) {
        bool ok = false;
        const double number = digits.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(number);
    }

    static std::optional<QVariant> date(const QString& iso) {
        QDateTime when = QDateTime::fromString(iso, Qt::ISODate);
        if (!when.isValid())
            return std::nullopt;
        return QVariant(when.toUTC());
    }

    static std::optional<QVariant> data(const QString& base64) {
        QByteArray compact = base64.toLatin1();
        compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return QVariant(*decoded);
    }

    QXmlStreamReader xml_;
    Budget budget_;
};

// ---- binary ---------------------------------------------------------------------------------

class BinaryReader {
public:
    explicit BinaryReader(const QByteArray& data)
        : bytes_(reinterpret_cast<const std::uint8_t*>(data.constData()))
        , size_(static_cast<std::uint64_t>(data.size())) {}

    std::optional<QVariant> document() {
        constexpr std::uint64_t headerSize = 8;
        constexpr std::uint64_t trailerSize = 32;
        if (size_ < headerSize + trailerSize)
            return std::nullopt;
        const std::uint64_t trailer = size_ - trailerSize;
        offsetSize_ = bytes_[trailer + 6];
        refSize_ = bytes_[trailer + 7];
        objectCount_ = *unsignedAt(trailer + 8, 8);
        const std::uint64_t top = *unsignedAt(trailer + 16, 8);
        offsetTable_ = *unsignedAt(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return std::nullopt;
        // The objects lie between the header and the offset table, which ends at the trailer.
        if (objectCount_ == 0 || top >= objectCount_ || offsetTable_ < headerSize || offsetTable_ > trailer)
            return std::nullopt;
        if (objectCount_ > (trailer - offsetTable_) / offsetSize_)
            return std::nullopt;
        return object(top, 0);
    }

private:
    enum class State : std::uint8_t { reading, done };
    struct Decoded {
        State state = State::reading;
        std::optional<QVariant> value;
    };

    // A big-endian unsigned number of `width` bytes at `at`, when it lies inside the data.
    std::optional<std::uint64_t> unsignedAt(std::uint64_t at, unsigned width) const {
        if (width > 8 || at > size_ || width > size_ - at)
            return std::nullopt;
        std::uint64_t number = 0;
        for (unsigned i = 0; i < width; ++i)
            number = (number << 8) | bytes_[at + i];
        return number;
    }

    std::optional<std::uint64_t> offsetOf(std::uint64_t index) const {
        const auto offset = unsignedAt(offsetTable_ + index * offsetSize_, offsetSize_);
        if (!offset || *offset < 8 || *offset >= offsetTable_)
            return std::nullopt;
        return offset;
    }

    // Each object is parsed once per offset, however many references and offset-table entries
    // lead to it; they all share the result (Qt's values are shared on copy). A reference back
    // into an object still being read (a cycle) makes the whole list malformed.
    std::optional<QVariant> object(std::uint64_t index, int depth) {
        if (index >= objectCount_ || depth > maxDepth)
            return std::nullopt;
        const auto offset = offsetOf(index);
        if (!offset)
            return std::nullopt;
        const auto [known, fresh] = decoded_.try_emplace(*offset);
        if (!fresh)
            return known->second.state == State::done ? known->second.value : std::nullopt;
        auto result = read(*offset, depth);
        // Reading added entries, which may have rehashed the table: the entry is looked up again.
        Decoded& entry = decoded_[*offset];
        entry.state = State::done;
        entry.value = result;
        return result;
    }

    std::optional<QVariant> read(std::uint64_t offset, int depth) {
        if (!budget_.spend(Budget::slot))
            return std::nullopt;
        const std::uint8_t marker = bytes_[offset];
        const unsigned kind = marker >> 4;
        const unsigned low = marker & 0x0F;
        std::uint64_t at = offset + 1;
        switch (kind) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return QVariant(marker == 0x09);
            return std::nullopt;
        case 0x1:
            return integer(at, low);
        case 0x2:
            return real(at, low);
        case 0x3:
            if (marker != 0x33)
                return std::nullopt;
            if (const auto seconds = real(at, 3))
                if (const auto date = dateAfterReference(seconds->toDouble()))
                    return QVariant(*date);
            return std::nullopt;
        case 0x4:
        case 0x5:
        case 0x6: {
            const auto count = length(at, low);
            if (!count)
                return std::nullopt;
            const std::uint64_t unit = kind == 0x6 ? 2 : 1;
            if (*count > (size_ - at) / unit || !budget_.spend(2 * *count))
                return std::nullopt;
            const char* start = reinterpret_cast<const char*>(bytes_ + at);
            const auto bytes = static_cast<qsizetype>(*count * unit);
            if (kind == 0x4)
                return QVariant(QByteArray(start, bytes));
            if (kind == 0x5)
                return QVariant(QString::fromLatin1(start, bytes));
            QString text(static_cast<qsizetype>(*count), Qt::Uninitialized);
            for (std::uint64_t i = 0; i < *count; ++i)
                text[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(*unsignedAt(at + 2 * i, 2)));
            return QVariant(text);
        }
        case 0x8:
            if (auto uid = unsignedAt(at, low + 1))
                return QVariant(static_cast<quint64>(*uid));
            return std::nullopt;
        case 0xA:
        case 0xC:
            return array(at, low, depth);
        case 0xD:
            return dictionary(at, low, depth);
        default:
            return std::nullopt;
        }
    }

    std::optional<QVariant> integer(std::uint64_t at, unsigned power) const {
        if (power > 4)
            return std::nullopt;
        const unsigned width = 1u << power;
        if (width == 16) {
            // 128-bit integers hold unsigned 64-bit values; the upper half must be empty.
            const auto high = unsignedAt(at, 8);
            const auto lowHalf = unsignedAt(at + 8, 8);
            if (!high || !lowHalf || *high != 0)
                return std::nullopt;
            return QVariant(static_cast<qint64>(*lowHalf));
        }
        const auto number = unsignedAt(at, width);
        if (!number)
            return std::nullopt;
        // One, two and four bytes are unsigned; eight bytes are two's complement.
        return QVariant(static_cast<qint64>(*number));
    }

    std::optional<QVariant> real(std::uint64_t at, unsigned power) const {
        if (power == 2) {
            const auto bits = unsignedAt(at, 4);
            if (!bits)
                return std::nullopt;
            const auto narrow = static_cast<std::uint32_t>(*bits);
            float number = 0;
            std::memcpy(&number, &narrow, sizeof number);
            return QVariant(static_cast<double>(number));
        }
        if (power == 3) {
            const auto bits = unsignedAt(at, 8);
            if (!bits)
                return std::nullopt;
            double number = 0;
            std::memcpy(&number, &*bits, sizeof number);
            return QVariant(number);
        }
        return std::nullopt;
    }

    // The element count in the marker's low nibble, or, at 0xF, in the integer object that
    // follows the marker; `at` moves past that integer.
    std::optional<std::uint64_t> length(std::uint64_t& at, unsigned low) const {
        if (low != 0x0F)
            return low;
        if (at >= size_ || (bytes_[at] >> 4) != 0x1)
            return std::nullopt;
        const unsigned power = bytes_[at] & 0x0F;
        if (power > 3)
            return std::nullopt;
        const auto count = unsignedAt(at + 1, 1u << power);
        if (!count)
            return std::nullopt;
        at += 1 + (1u << power);
        return count;
    }

    std::optional<std::vector<std::uint64_t>> references(std::uint64_t at, std::uint64_t count) const {
        if (count > objectCount_ * 2 || count > (size_ - at) / refSize_)
            return std::nullopt;
        std::vector<std::uint64_t> refs;
        refs.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i)
            refs.push_back(*unsignedAt(at + i * refSize_, refSize_));
        return refs;
    }

    std::optional<QVariant> array(std::uint64_t at, unsigned low, int depth) {
        const auto count = length(at, low);
        if (!count)
            return std::nullopt;
        // Spent before the references are gathered, since they too take memory per entry.
        if (*count > objectCount_ * 2 || !budget_.spend(Budget::slot * *count))
            return std::nullopt;
        const auto refs = references(at, *count);
        if (!refs)
            return std::nullopt;
        QVariantList list;
        list.reserve(static_cast<qsizetype>(refs->size()));
        for (std::uint64_t ref : *refs) {
            auto item = object(ref, depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return QVariant(list);
    }

    std::optional<QVariant> dictionary(std::uint64_t at, unsigned low, int depth) {
        const auto count = length(at, low);
        if (!count || *count > std::numeric_limits<std::uint64_t>::max() / 2)
            return std::nullopt;
        if (*count > objectCount_ || !budget_.spend(Budget::slot * 3 * *count))
            return std::nullopt;
        const auto refs = references(at, *count * 2);
        if (!refs)
            return std::nullopt;
        QVariantMap map;
        for (std::uint64_t i = 0; i < *count; ++i) {
            const auto key = object((*refs)[i], depth + 1);
            if (!key || key->typeId() != QMetaType::QString)
                return std::nullopt;
            auto item = object((*refs)[i + *count], depth + 1);
            if (!item)
                return std::nullopt;
            map.insert(key->toString(), *item);
        }
        return QVariant(map);
    }

    const std::uint8_t* bytes_;
    std::uint64_t size_;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t offsetTable_ = 0;
    std::unordered_map<std::uint64_t, Decoded> decoded_;
    Budget budget_;
};

} // namespace

namespace PropertyList {

std::optional<QVariant> parse(const QByteArray& data) {
    if (data.startsWith("bplist00"))
        return BinaryReader(data).document();
    return XmlReader(data).document();
}

std::optional<QString> bundleIdentifier(const QByteArray& data) {
    const auto root = parse(data);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant identifier = root->toMap().value(QStringLiteral("CFBundleIdentifier"));
    if (identifier.typeId() != QMetaType::QString || identifier.toString().isEmpty())
        return std::nullopt;
    return identifier.toString();
}

std::optional<QString> bundleIdentifierOfBundle(const QString& bundlePath) {
    QFile file(bundlePath + QStringLiteral("/Contents/Info.plist"));
    // Info.plist files are small; a huge one is not a bundle's.
    constexpr qint64 largest = 16 * 1024 * 1024;
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return std::nullopt;
    return bundleIdentifier(file.read(largest));
}

} // namespace PropertyList
