#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "exchange/eq_exchange.h"
#include "exchange/readable_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vantrel {

// What an EQ import will do, filter by filter: asked, the unit's value, the error; the largest
// curve difference and the notes. Accepting it writes the words.
class ImportReportDialog : public QDialog {
    Q_OBJECT
  public:
    ImportReportDialog(const EqImportPlan& plan, const QString& fileName,
                       QWidget* parent = nullptr);
    QTableWidget* table() const { return table_; }

  private:
    QTableWidget* table_ = nullptr;
};

// Compare two sets of settings: each side is the editor's current image, a backup file or a
// readable export. The differences show in a table and can be saved as text.
class CompareDialog : public QDialog {
    Q_OBJECT
  public:
    enum Source { Current = 0, Backup = 1, Readable = 2 };
    struct Side {
        Source source = Current;
        QString path;
    };
    // Reads one side's settings, or gives the reason it cannot.
    using Loader = std::function<bool(const Side&, std::vector<ReadableSetting>&, QString& error)>;

    CompareDialog(
        Loader load,
        std::function<QString(const QString& title, bool save, const QString& filter)> pickFile,
        QWidget* parent = nullptr);

    void setSide(int which, Source source, const QString& path = {});
    // Reads both sides and fills the table; false (with the reason on show) if one cannot be read.
    bool Compare();
    QTableWidget* table() const { return table_; }
    QString differencesText() const { return text_; }
    bool SaveText(const QString& path);

  private:
    struct SideRow {
        QComboBox* source = nullptr;
        QLineEdit* path = nullptr;
    };
    Side side(int which) const;
    QString title(int which) const;

    Loader load_;
    std::function<QString(const QString&, bool, const QString&)> pickFile_;
    SideRow rows_[2];
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QString text_;
};

}  // namespace vantrel
