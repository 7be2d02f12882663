#pragma once
// The saved properties of one control instance: ordered key, value pairs kept
// with the window that holds the control. A value equal to its default is left
// out when written, and a missing (or unreadable) key reads as its default.
#include "common/PropertyCodec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <type_traits>

class PropertyBag {
public:
    template <typename T> T read(QStringView key, const T& fallback) const {
        const QString* text = find(key);
        if (!text)
            return fallback;
        return propertycodec::decode<T>(*text).value_or(fallback);
    }

    // Writing the default removes the key, so a saved store holds only what
    // differs from a new instance.
    template <typename T>
    void write(QStringView key, const T& value, const std::type_identity_t<T>& fallback) {
        if (value == fallback)
            remove(key);
        else
            put(key, propertycodec::encode(value));
    }

    bool contains(QStringView key) const { return find(key) != nullptr; }
    bool isEmpty() const { return entries_.isEmpty(); }
    // Keys in the order they were first written.
    QStringList keys() const;

    // One "Key = value" line per entry, in order.
    QString toText() const;
    // Blank lines are skipped; a line without a valid key or a repeated key
    // makes the whole text unreadable.
    static std::optional<PropertyBag> fromText(QStringView text);

    friend bool operator==(const PropertyBag&, const PropertyBag&) = default;

private:
    struct Entry {
        QString key;
        QString text;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    const QString* find(QStringView key) const;
    void put(QStringView key, QString text);
    void remove(QStringView key);

    QList<Entry> entries_;
};
