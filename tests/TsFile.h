#pragma once
// A translation file (.ts) as its messages: context, English source, the
// translation and its state, read the way lrelease reads them (a carriage
// return is written as <byte value="xd"/>).

#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

namespace pindrax::test {

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;  // "", "unfinished", "obsolete" or "vanished"
};

struct TsFile {
    QString language;
    QList<TsMessage> messages;
    QString error;  // empty when the file was read whole
};

namespace detail {

// The text of the element just started, its <byte/> marks as characters.
inline QString tsText(QXmlStreamReader &xml)
{
    QString text;
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == element)
            break;
    }
    return text;
}

}  // namespace detail

inline TsFile readTsFile(const QString &path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot open %1").arg(path);
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TS")) {
                ts.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == QLatin1String("name")) {
                context = detail::tsText(xml);
            } else if (name == QLatin1String("message")) {
                message = TsMessage{context, {}, {}, {}};
            } else if (name == QLatin1String("source")) {
                message.source = detail::tsText(xml);
            } else if (name == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                message.translation = detail::tsText(xml);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            ts.messages.append(message);
        }
    }
    if (xml.hasError())
        ts.error = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return ts;
}

}  // namespace pindrax::test
