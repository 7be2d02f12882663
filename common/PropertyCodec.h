#pragma once
// How each value type of the saved property store is written as one line of
// text and read back. Decoding fails (nullopt) on text that is not a value of
// the asked type or does not fit it, so a damaged entry reads as its default.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>

namespace propertycodec {

QString encodeBool(bool value);
QString encodeSigned(qint64 value);
// Unsigned values are colours and flags, which read best in hex.
QString encodeUnsigned(quint64 value);
QString encodeFloat(float value);
QString encodeDouble(double value);
QString encodeString(const QString& value);
QString encodeBytes(const QByteArray& value);

std::optional<bool> decodeBool(QStringView text);
std::optional<qint64> decodeSigned(QStringView text);
std::optional<quint64> decodeUnsigned(QStringView text);
std::optional<float> decodeFloat(QStringView text);
std::optional<double> decodeDouble(QStringView text);
std::optional<QString> decodeString(QStringView text);
std::optional<QByteArray> decodeBytes(QStringView text);

template <typename T> inline constexpr bool unsupported = false;

template <typename T> QString encode(const T& value) {
    if constexpr (std::same_as<T, bool>)
        return encodeBool(value);
    else if constexpr (std::signed_integral<T>)
        return encodeSigned(value);
    else if constexpr (std::unsigned_integral<T>)
        return encodeUnsigned(value);
    else if constexpr (std::same_as<T, float>)
        return encodeFloat(value);
    else if constexpr (std::same_as<T, double>)
        return encodeDouble(value);
    else if constexpr (std::same_as<T, QString>)
        return encodeString(value);
    else if constexpr (std::same_as<T, QByteArray>)
        return encodeBytes(value);
    else
        static_assert(unsupported<T>, "no text form for this property type");
}

template <typename T> std::optional<T> decode(QStringView text) {
    if constexpr (std::same_as<T, bool>) {
        return decodeBool(text);
    } else if constexpr (std::signed_integral<T>) {
        const auto wide = decodeSigned(text);
        if (!wide || *wide < std::numeric_limits<T>::min() || *wide > std::numeric_limits<T>::max())
            return std::nullopt;
        return T(*wide);
    } else if constexpr (std::unsigned_integral<T>) {
        const auto wide = decodeUnsigned(text);
        if (!wide || *wide > std::numeric_limits<T>::max())
            return std::nullopt;
        return T(*wide);
    } else if constexpr (std::same_as<T, float>) {
        return decodeFloat(text);
    } else if constexpr (std::same_as<T, double>) {
        return decodeDouble(text);
    } else if constexpr (std::same_as<T, QString>) {
        return decodeString(text);
    } else if constexpr (std::same_as<T, QByteArray>) {
        return decodeBytes(text);
    } else {
        static_assert(unsupported<T>, "no text form for this property type");
    }
}

} // namespace propertycodec
