#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vantrel {

// The window's texts are the system's own, Chinese ones among them. A Chinese locale keeps
// them; every other locale gets the English translation, because the rest of the window
// already speaks English and a Chinese prompt would be the one text its user cannot read.
enum class WindowLanguage { Original, English };
WindowLanguage LanguageForLocale(const QLocale& locale);

// Where the English translation is built into the program.
constexpr const char* EnglishTranslationFile = ":/i18n/vantrel_en.qm";

// The translator for the locale, to be installed into the application; null when the locale
// keeps the original texts or the translation cannot be loaded.
std::unique_ptr<QTranslator> WindowTranslator(const QLocale& locale);

}  // namespace vantrel
