#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "params/param_writer.h"
#include "params/parameter_model.h"

namespace vantrel {

// One word an operator's gesture changed, where it lives in the image and how it was written.
struct WordChange {
    ParamAddress address = 0;  // as written, after the MIC group: a block 2 word stays block 2
    int imageBlock = 0;
    int imageIndex = 0;
    int scene = 0;  // the scene on show when it was written
    bool band = false;
    ParamWord before = 0;
    ParamWord after = 0;
};

// Undo and redo of the operator's edits. The window writes through writer(), which records
// each changed word before handing it on to the link's write path; the words of one gesture
// (everything written before the event loop is idle again) make one step, and the steps of
// one mouse drag merge into one. Undo and redo write through the same path, so the unit
// follows. Words of a scene or MIC group that is not on show are restored in their own view
// (the unit is switched to that scene for the moment) and shown when that view is chosen.
class EditHistory : public QObject {
    Q_OBJECT
  public:
    explicit EditHistory(ParameterModel& model, QObject* parent = nullptr);
    ~EditHistory() override;

    void setTarget(ParamWriter* target) { target_ = target; }
    ParamWriter& writer() { return recorder_; }
    QUndoStack& stack() { return stack_; }

    // A download or a mode call: the unit's values are the new base.
    void Clear();

    // Everything written until EndStep is one step with this text (an import, an EQ reset).
    void BeginStep(const QString& text);
    void EndStep();

    // The text of a step made of these words (the window names them); empty: "Edit".
    std::function<QString(const std::vector<WordChange>&)> describe;

    // The open gesture is closed at once (tests step the event loop by hand).
    void CloseGesture();

    // Writes the words' before (undo) or after values through the write path.
    void Restore(const std::vector<WordChange>& changes, bool before);

  signals:
    // An undo or redo has written its words: the window shows the mirror again.
    void restored();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Recorder : public ParamWriter {
      public:
        explicit Recorder(EditHistory& history) : h_(history) {}
        void WriteParam(ParamAddress address, ParamWord value) override;
        void WriteEqBand(ParamAddress address, ParamWord value) override;

      private:
        EditHistory& h_;
    };
    friend class Recorder;
    class WordsCommand;

    void Record(ParamAddress address, ParamWord value, bool band);
    void Note(ParamAddress address, bool band, bool written);
    void Forward(ParamAddress address, ParamWord value, bool band);
    void Resync();

    ParameterModel& model_;
    ParamWriter* target_ = nullptr;
    Recorder recorder_{*this};
    QUndoStack stack_;
    ImageArray base_{};  // the image as the last step left it
    std::vector<WordChange> open_;
    QString explicitText_;
    int explicitDepth_ = 0;
    bool closeScheduled_ = false;
    bool restoring_ = false;
    bool buttonHeld_ = false;
};

}  // namespace vantrel
