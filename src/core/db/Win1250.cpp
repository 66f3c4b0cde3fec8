#include "core/db/Win1250.h"

#include "core/db/DbError.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace kalvor::db {

namespace {

// One conversion descriptor per direction for the life of the program; the
// program converts on one thread only.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }

    // Converts the whole input; returns false at the first byte sequence the
    // target cannot hold, with its offset in the input.
    bool convert(const QByteArray &in, QByteArray &out, qsizetype *badOffset)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw DbError(QStringLiteral("Pretvorba teksta u kodnu stranicu Windows-1250 nije dostupna."));
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 4 + 16);
        char *src = const_cast<char *>(in.constData());
        size_t srcLeft = size_t(in.size());
        char *dst = out.data();
        size_t dstLeft = size_t(out.size());
        while (srcLeft > 0) {
            if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
                if (errno == E2BIG) {
                    const qsizetype used = dst - out.data();
                    out.resize(out.size() * 2);
                    dst = out.data() + used;
                    dstLeft = size_t(out.size() - used);
                    continue;
                }
                *badOffset = src - in.constData();
                return false;
            }
        }
        out.resize(dst - out.data());
        return true;
    }

private:
    iconv_t m_cd;
};

Converter &encoder()
{
    static Converter c("WINDOWS-1250", "UTF-8");
    return c;
}

Converter &decoder()
{
    static Converter c("UTF-8", "WINDOWS-1250");
    return c;
}

bool isAscii(const QString &text)
{
    for (QChar ch : text)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}

// The first half of a surrogate pair without its other half (a text cut
// inside an emoji): UTF-8 has no form for it, and Qt would write a "?".
qsizetype loneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return i;
    }
    return -1;
}

} // namespace

QByteArray toWin1250(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    if (const qsizetype lone = loneSurrogate(text); lone >= 0)
        throw DbError::unencodableText(QString(text.at(lone)));
    // A letter with its mark as two characters (a "c" and a combining caron,
    // as some keyboards and pasted texts give it) is the one letter the code
    // page holds.
    const QByteArray utf8 = text.normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray out;
    qsizetype bad = 0;
    if (!encoder().convert(utf8, out, &bad)) {
        // The whole character, a pair of surrogates included.
        QString ch = QString::fromUtf8(utf8.mid(bad)).left(2);
        if (!(ch.size() == 2 && ch.at(0).isHighSurrogate()))
            ch = ch.left(1);
        throw DbError::unencodableText(ch);
    }
    return out;
}

namespace {

// The characters of the bytes 0x80 to 0xFF, read once from the conversion
// descriptor: the code page has one character for each byte, and a text is
// then decoded byte by byte without a conversion call per text. The few
// byte values the code page leaves undefined read as U+FFFD, keeping the
// rest of the text readable.
const std::array<char16_t, 128> &upperHalf()
{
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            QByteArray out;
            qsizetype bad = 0;
            const QString ch = decoder().convert(QByteArray(1, char(b)), out, &bad) ? QString::fromUtf8(out)
                                                                                    : QString();
            t[size_t(b - 0x80)] = ch.size() == 1 ? ch.at(0).unicode() : char16_t(0xFFFD);
        }
        return t;
    }();
    return table;
}

} // namespace

QString fromWin1250(const char *bytes, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
    while (i < size && p[i] < 0x80)
        ++i;
    if (i == size)
        return QString::fromLatin1(bytes, size);
    const std::array<char16_t, 128> &table = upperHalf();
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype k = 0; k < size; ++k)
        out[k] = p[k] < 0x80 ? char16_t(p[k]) : table[p[k] - 0x80];
    return text;
}

QString fromWin1250(const QByteArray &bytes)
{
    return fromWin1250(bytes.constData(), bytes.size());
}

bool canEncodeWin1250(const QString &text)
{
    if (isAscii(text))
        return true;
    if (loneSurrogate(text) >= 0)
        return false;
    QByteArray out;
    qsizetype bad = 0;
    return encoder().convert(text.normalized(QString::NormalizationForm_C).toUtf8(), out, &bad);
}

} // namespace kalvor::db
