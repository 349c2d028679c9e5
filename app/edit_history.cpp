#include "app/edit_history.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <map>

#include "link/system_addresses.h"
#include "params/block_table.h"
#include "params/music_words.h"

namespace vantrel {

namespace {

constexpr int WordsCommandId = 0x5645;

// Words that choose a view or start a whole-unit action rather than edit a setting.
bool IsRecorded(ParamAddress address) {
    if (address == SceneWord) return false;  // the scene: a view, like the MIC group
    if (BlockOf(address) == System)
        return address != sysaddr::ModeCall && address != sysaddr::ModeSave &&
               address != sysaddr::UserLevel;
    return BlockOf(address) < AudioBlockCount;
}

bool SceneDoubled(int block, int index) {
    return MirrorToImageIndex(block, index, 0) != MirrorToImageIndex(block, index, 1);
}

}  // namespace

class EditHistory::WordsCommand : public QUndoCommand {
  public:
    WordsCommand(EditHistory& history, std::vector<WordChange> changes, const QString& text,
                 bool mergeable)
        : history_(history), changes_(std::move(changes)), mergeable_(mergeable) {
        setText(text);
    }
    int id() const override { return WordsCommandId; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const WordsCommand*>(other);
        if (!mergeable_ || !o->mergeable_ || sealed_ || o->changes_.size() != changes_.size())
            return false;
        for (std::size_t i = 0; i < changes_.size(); ++i)
            if (changes_[i].imageBlock != o->changes_[i].imageBlock ||
                changes_[i].imageIndex != o->changes_[i].imageIndex)
                return false;
        for (std::size_t i = 0; i < changes_.size(); ++i) changes_[i].after = o->changes_[i].after;
        return true;
    }
    void undo() override { history_.Restore(changes_, true); }
    void redo() override {
        // The words were written by the gesture itself when the step was pushed.
        if (done_) {
            done_ = false;
            return;
        }
        history_.Restore(changes_, false);
    }
    void seal() { sealed_ = true; }

  private:
    EditHistory& history_;
    std::vector<WordChange> changes_;
    bool mergeable_;
    bool sealed_ = false;
    bool done_ = true;
};

EditHistory::EditHistory(ParameterModel& model, QObject* parent) : QObject(parent), model_(model) {
    base_ = model_.image;
    stack_.setUndoLimit(500);
    qApp->installEventFilter(this);
}

EditHistory::~EditHistory() {
    qApp->removeEventFilter(this);
}

void EditHistory::Clear() {
    open_.clear();
    stack_.clear();
    Resync();
}

void EditHistory::Resync() {
    base_ = model_.image;
}

void EditHistory::BeginStep(const QString& text) {
    if (explicitDepth_++ == 0) {
        CloseGesture();
        explicitText_ = text;
    }
}

void EditHistory::EndStep() {
    if (explicitDepth_ == 0 || --explicitDepth_ > 0) return;
    CloseGesture();
    explicitText_.clear();
}

void EditHistory::Recorder::WriteParam(ParamAddress address, ParamWord value) {
    h_.Record(address, value, false);
}

void EditHistory::Recorder::WriteEqBand(ParamAddress address, ParamWord value) {
    h_.Record(address, value, true);
}

void EditHistory::Forward(ParamAddress address, ParamWord value, bool band) {
    if (!target_) {
        model_.StoreParameter(address, value);
        return;
    }
    if (band)
        target_->WriteEqBand(address, value);
    else
        target_->WriteParam(address, value);
}

void EditHistory::Record(ParamAddress address, ParamWord value, bool band) {
    if (restoring_ || model_.refreshInProgress || model_.transmitSuppressed ||
        !IsRecorded(address)) {
        Forward(address, value, band);
        return;
    }
    Forward(address, value, band);
    // A band goes out whole, and its other words may have been stored before the write (the
    // EQ reset, a typed value): every word of the band that moved is part of the step.
    const int packed = EqSlotOfAddress(address);
    const int slot = packed & 0xFF;
    const int bandIndex = packed >> 8;
    if (band && slot != NoEqSlot && bandIndex < EqBandCount(BlockOf(address))) {
        const ParamAddress first = ParamAddress(address - slot);
        for (int s = 0; s < EqSlotsPerBand; ++s)
            Note(ParamAddress(first + s), true, first + s == address);
    } else {
        Note(address, band, true);
    }
    if (explicitDepth_ == 0 && !closeScheduled_) {
        closeScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            if (closeScheduled_ && explicitDepth_ == 0) CloseGesture();
        });
    }
}

void EditHistory::Note(ParamAddress address, bool band, bool written) {
    const ParamAddress target = model_.ApplyMicGroup(address);
    const int block = BlockOf(target);
    const int index = MirrorToImageIndex(block, IndexOf(target), model_.currentScene);
    if (block >= AudioBlockCount + 1 || index < 0 || index >= ImageWordsPerBlock) return;
    const ParamWord after = model_.Image(block, index);
    auto same = [&](const WordChange& c) { return c.imageBlock == block && c.imageIndex == index; };
    const auto found = std::find_if(open_.begin(), open_.end(), same);
    if (found != open_.end()) {
        found->after = after;
        found->band = found->band || band;
    } else if (written || after != base_[block][index]) {
        WordChange c;
        c.address = block == MicB ? target : address;
        c.imageBlock = block;
        c.imageIndex = index;
        c.scene = model_.currentScene;
        c.band = band;
        c.before = base_[block][index];
        c.after = after;
        open_.push_back(c);
    }
    base_[block][index] = after;
}

void EditHistory::CloseGesture() {
    closeScheduled_ = false;
    std::vector<WordChange> changes;
    for (const WordChange& c : open_)
        if (c.before != c.after) changes.push_back(c);
    open_.clear();
    // Whatever changed the image outside a gesture (a refresh's clamp) is the base now.
    Resync();
    if (changes.empty()) return;
    QString text = explicitText_;
    if (text.isEmpty() && describe) text = describe(changes);
    if (text.isEmpty()) text = tr("Edit");
    const bool dragging = explicitText_.isEmpty() && buttonHeld_;
    stack_.push(new WordsCommand(*this, std::move(changes), text, dragging));
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) buttonHeld_ = true;
    // A drag ends when the button comes up: the next drag is a step of its own.
    if (event->type() == QEvent::MouseButtonRelease && buttonHeld_) {
        if (closeScheduled_) CloseGesture();
        buttonHeld_ = false;
        if (stack_.index() > 0)
            if (auto* top = const_cast<QUndoCommand*>(stack_.command(stack_.index() - 1)))
                if (top->id() == WordsCommandId) static_cast<WordsCommand*>(top)->seal();
    }
    return QObject::eventFilter(watched, event);
}

void EditHistory::Restore(const std::vector<WordChange>& changes, bool before) {
    if (closeScheduled_) CloseGesture();
    restoring_ = true;
    const int scene = model_.currentScene;
    const int micGroup = model_.micGroup;
    // The views the words need: the scene for scene-doubled words, MIC group A for block 1.
    std::map<std::pair<int, int>, std::vector<const WordChange*>> views;
    auto add = [&](const WordChange& c) {
        const int block = BlockOf(c.address);
        const int s = SceneDoubled(block, IndexOf(c.address)) ? c.scene : scene;
        const int g = block == MicA ? 0 : micGroup;
        views[{s, g}].push_back(&c);
    };
    if (before)
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) add(*it);
    else
        for (const WordChange& c : changes) add(c);

    for (const auto& [view, words] : views) {
        const auto [s, g] = view;
        const bool otherScene = s != scene;
        if (otherScene) Forward(SceneWord, s, false);
        if (otherScene || g != micGroup) {
            model_.currentScene = s;
            model_.micGroup = g;
            model_.RebuildMirror(s);
        }
        for (const WordChange* c : words)
            Forward(c->address, before ? c->before : c->after, c->band);
        if (otherScene) Forward(SceneWord, scene, false);
        model_.currentScene = scene;
        model_.micGroup = micGroup;
    }
    model_.RebuildMirror(scene);
    restoring_ = false;
    Resync();
    emit restored();
}

}  // namespace vantrel
