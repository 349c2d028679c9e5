#pragma once

// Marks a literal as one of the window's texts for Qt Linguist. lupdate reads VANTREL_TEXT as
// QT_TRANSLATE_NOOP (see app/CMakeLists.txt), so the pure code needs no Qt header; the
// window translates the text where a person reads it (widgets/translation.h).
#define VANTREL_TEXT(context, text) text
