// Test support: the bytes of a compiled-in picture, and a view of them for the decoder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <cstdint>
#include <span>

namespace testing {

inline QByteArray Resource(const QString& name)
{
    QFile file(":/assets/" + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("picture %s is not compiled in", qPrintable(name));
    return file.readAll();
}

inline std::span<const std::uint8_t> Bytes(const QByteArray& data)
{
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())};
}

} // namespace testing
