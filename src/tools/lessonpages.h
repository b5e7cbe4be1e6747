#pragma once

#include <QString>

// The beginners' lessons in XHTML and the contact page of the Help menu: whole XHTML 1.0
// Transitional pages, lines ended by CR LF, the same text at every call.

// Lesson 1 to 6; empty for any other number.
QString lessonPage(int lesson);
// The captions of the lessons, as the Help menu lists them.
QString lessonCaption(int lesson);
// The contact page, with a comment form that the browser mails to the maker.
QString contactPage();
