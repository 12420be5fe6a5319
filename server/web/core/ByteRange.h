#pragma once

#include <QByteArray>

// One byte range of a "Range: bytes=..." header against a file of a known size.
class ByteRange
{
public:
    enum class Kind
    {
        Whole,        // no usable Range header: the whole file
        Partial,      // [first, last] of the file
        Unsatisfiable // a well-formed range that the file cannot meet (416)
    };

    // Reads "bytes=a-b", "bytes=a-" and "bytes=-n". A header in another form, or with several
    // ranges, is ignored and the whole file is served, as HTTP allows.
    static ByteRange parse(const QByteArray &header, qint64 size);

    Kind kind = Kind::Whole;
    qint64 first = 0;
    qint64 last = -1;
    qint64 length() const { return last - first + 1; }
};
