#include "documentpane.h"

#include "freedmemory.h"

bool DocumentPane::LoadFile(const QString &path, int type, QString *error, FileRefusal *refusal)
{
    Q_UNUSED(type)
    {
        const std::optional<QString> text = m_file.read(path, error, refusal);
        if (!text)
            return false;
        // Decoding already gave CR LF line breaks; a second pass would only copy a large file.
        document().setCrLfText(*text);
    }
    giveBackFreedMemory(length());
    return true;
}

bool DocumentPane::SaveFile(const QString &path, int type, QString *error)
{
    Q_UNUSED(type)
    return m_file.writeCopy(path, Text(), error);
}
