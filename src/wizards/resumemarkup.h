#pragma once

#include <QString>
#include <QStringList>

#include <array>

constexpr int ResumeSectionCount = 7;

// The fields of the resume wizard. The address and the sections may hold several lines.
struct ResumeFields
{
    QString name, address, phone, fax, email;
    std::array<QString, ResumeSectionCount> sections; // in the order of resumeSectionTitles()
};

// "Objective", "Qualifications", ... "References": the sections' titles, in page order.
const QStringList &resumeSectionTitles();

// The whole resume page: lines joined by CR LF, none after "</html>". The address and the
// sections are converted to XHTML text (their line breaks become "<br />"); every other
// field goes in as typed. The page's own line breaks are written "<br>".
QString resumeMarkup(const ResumeFields &fields);
