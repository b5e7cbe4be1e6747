#pragma once

#include <QByteArrayView>
#include <QString>

// What must hold for any bytes given to one of the readers of outside files: the reader
// returns, and what it read survives the way back out. Each check gives why it failed, or
// an empty text. The fuzz test runs them over generated and damaged inputs; the optional
// libFuzzer programs run them over whatever the fuzzer makes.
enum class ReaderCheck { Document, Settings, Dtd, Rtf, RegistryExport, DelimitedTable, Picture };

QString checkReader(ReaderCheck check, QByteArrayView bytes);

// Each on its own.
QString checkDocument(QByteArrayView bytes);       // opened and saved again: the same bytes
QString checkSettings(QByteArrayView bytes);       // read and written: the same reading, lines kept
QString checkDtd(QByteArrayView bytes);            // read twice: the same tree
QString checkRtf(QByteArrayView bytes);            // read, written and read: the same document
QString checkRegistryExport(QByteArrayView bytes); // read, exported and read: the same keys
QString checkDelimitedTable(QByteArrayView bytes); // split and joined: the same text
QString checkPicture(QByteArrayView bytes);        // header read without the pixels; drawn as asked
