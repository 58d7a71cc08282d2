/*
 * Drives the framework's GUI from tests and reports what it showed. It starts the runtime on Qt's
 * offscreen platform, sends made-up keys, mouse input, input-method text and drags to widgets
 * synchronously, and answers dialogs. Message boxes and beeps are caught through the framework's
 * test hooks into this file's globals while a MessageBoxes or Beeps object lives. Modal dialogs
 * are answered by 10 ms polling timers, which must be armed before the code that shows the dialog
 * because they fire inside the dialog's own event loop. An application-wide event filter keeps a
 * record of the modal windows that a signal handler can write out.
 */
#include "framework/testing/seams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextOption>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "framework/gui/internal/control_native.h"
#include "framework/gui/internal/print_dialog.h"
#include "framework/gui/internal/testing.h"
#include "framework/gui/internal/window_native.h"
#include "framework/gui/runtime.h"

namespace seams {

namespace {

// The hooks take plain function pointers, so the captureless lambdas that MessageBoxes and Beeps
// install reach these globals rather than their objects.
std::vector<std::string> box_texts;
std::function<void(const std::string&)> on_box;
int64_t beep_count = 0;
std::function<void()> on_beep;

// A control without a widget raises NilObjectException, so no event is ever sent to a null widget.
QWidget* Widget(const std::shared_ptr<RectControl>& control) {
  QWidget* w = native::WidgetOf(*NotNil(control));
  if (w == nullptr) throw NilObjectException("the control has no widget");
  return w;
}

// The Qt key and text of a key given as the program sees it.
void QtKey(const std::string& key, int* qt_key, QString* text) {
  const QString s = QString::fromStdString(key);
  *text = s;
  *qt_key = Qt::Key_unknown;
  // Anything but a single UTF-16 unit goes as text alone, with Key_unknown.
  if (s.size() != 1) return;
  const char16_t c = s.at(0).unicode();
  switch (c) {
    case 8:
      *qt_key = Qt::Key_Backspace;
      return;
    case 9:
      *qt_key = Qt::Key_Tab;
      return;
    case 13:
      *qt_key = Qt::Key_Return;
      return;
    case 27:
      *qt_key = Qt::Key_Escape;
      return;
    // The arrow keys carry no text, so a widget that inserts an event's text does not insert the
    // control character.
    case 28:
      *qt_key = Qt::Key_Left;
      *text = QString();
      return;
    case 29:
      *qt_key = Qt::Key_Right;
      *text = QString();
      return;
    case 30:
      *qt_key = Qt::Key_Up;
      *text = QString();
      return;
    case 31:
      *qt_key = Qt::Key_Down;
      *text = QString();
      return;
    case 127:
      *qt_key = Qt::Key_Delete;
      return;
    // For example "a" gives 'A', which is Qt::Key_A, with the text "a" kept.
    default:
      // Qt's codes for printable ASCII keys are the upper-case characters.
      if (c >= 0x20 && c < 0x7F) *qt_key = QChar(c).toUpper().unicode();
  }
}

// Press and release go through sendEvent with no modifiers, so the widget's handlers have run when
// this returns.
void SendKey(QWidget* target, const std::string& key) {
  int qt_key;
  QString text;
  QtKey(key, &qt_key, &text);
  QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, qt_key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

// The innermost widget at p inside w (a text area's viewport, say), and p
// in its coordinates.
QWidget* Target(QWidget* w, QPoint* p) {
  // childAt already gives the deepest child under the point, so one step reaches the innermost
  // widget.
  QWidget* child = w->childAt(*p);
  if (child == nullptr) return w;
  *p = child->mapFrom(w, *p);
  return child;
}

// Halves are integer, so a widget 101 pixels wide is clicked at x 50.
QPoint Centre(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

Qt::MouseButton QtButton(Button button) {
  switch (button) {
    case Button::kMiddle:
      return Qt::MiddleButton;
    case Button::kRight:
      return Qt::RightButton;
    // kLeft and any other button are the left button.
    default:
      return Qt::LeftButton;
  }
}

// Mouse input at p in w's coordinates, as the platform delivers it: to the
// window, which hands it to the widget under the point. A hidden window
// has no such road; its widget gets the input directly.
void Mouse(QTest::MouseAction action, QWidget* w, QPoint p, Qt::MouseButton button) {
  QWidget* top = w->window();
  QWindow* handle = top->windowHandle();
  // A shown window gets the input at the point mapped into its own coordinates, so Qt's routing,
  // grabs and popups apply as for a real click.
  if (handle != nullptr && top->isVisible()) {
    QTest::mouseEvent(action, handle, button, Qt::NoModifier, w->mapTo(top, p));
    return;
  }
  QWidget* target = Target(w, &p);
  QTest::mouseEvent(action, target, button, Qt::NoModifier, p);
}

// Names are parsed in the portable form ("Ctrl+S", "Shift+Tab") and only the first key of a
// sequence is sent. Unmodified or Shift-only printable keys carry their character, lower case
// without Shift; Ctrl with a letter carries its control character, so "Ctrl+A" gives 0x41 - 0x41 +
// 1 = 1; Return and Enter carry "\r"; any other key carries no text.
bool SendNamedKey(QWidget* target, const std::string& name) {
  const QKeySequence keys =
      QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
  // An unknown name parses to an empty sequence.
  if (keys.isEmpty()) throw InvalidArgumentException("no key named " + name);
  const int key = keys[0].key();
  const Qt::KeyboardModifiers modifiers = keys[0].keyboardModifiers();
  QString text;
  if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && key >= 0x20 && key < 0x7F)
    text = modifiers & Qt::ShiftModifier ? QString(QChar(key)) : QString(QChar(key)).toLower();
  else if (modifiers == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
    text = QString(QChar(key - Qt::Key_A + 1));
  else if (key == Qt::Key_Return || key == Qt::Key_Enter)
    text = "\r";
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(target, &release);
  // Key events start accepted and a widget that does not handle one ignores it, so this tells
  // whether the target took the press.
  return press.isAccepted();
}

QWidget* FocusOf(const std::shared_ptr<Window>& window) {
  QWidget* top = native::TopLevel(*NotNil(window));
  QWidget* focus = top->focusWidget();
  // A window with no focused widget takes the key itself.
  return focus != nullptr ? focus : top;
}

}  // namespace

void InitRuntime() {
  // Running it again is harmless once an application object exists.
  if (QApplication::instance() != nullptr) return;
  // The offscreen platform is chosen only where the environment has chosen none.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The name and the array are static, writable and null-terminated, the form of main's arguments,
  // and they outlive this call.
  static char name[] = "vellacor-tests";
  static char* argv[] = {name, nullptr};
  RuntimeInit(1, argv, nullptr);
}

// Handles the events pending now; it does not wait for more.
void ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Each box is recorded before on_box runs, so the callback already finds it in Texts.
MessageBoxes::MessageBoxes() {
  box_texts.clear();
  test_hooks::SetMessageBoxAnswerer([](const std::string& text) {
    box_texts.push_back(text);
    if (on_box) on_box(text);
  });
}
// The real message box comes back; the texts stay until the next MessageBoxes is made.
MessageBoxes::~MessageBoxes() {
  test_hooks::SetMessageBoxAnswerer(nullptr);
  on_box = nullptr;
}
const std::vector<std::string>& MessageBoxes::Texts() const { return box_texts; }
void MessageBoxes::OnShow(std::function<void(const std::string&)> fn) { on_box = std::move(fn); }

// The count restarts with each Beeps object; a beep counts before on_beep runs.
Beeps::Beeps() {
  beep_count = 0;
  test_hooks::SetBeepListener([] {
    ++beep_count;
    if (on_beep) on_beep();
  });
}
Beeps::~Beeps() {
  test_hooks::SetBeepListener(nullptr);
  on_beep = nullptr;
}
int64_t Beeps::Count() const { return beep_count; }
void Beeps::OnBeep(std::function<void()> fn) { on_beep = std::move(fn); }

void PressKey(const std::shared_ptr<RectControl>& control, const std::string& key) {
  SendKey(Widget(control), key);
}

void PressKey(const std::shared_ptr<Window>& window, const std::string& key) {
  SendKey(FocusOf(window), key);
}

// One key for each UTF-16 unit: "ab\b" presses a, b and then Backspace.
void Type(const std::shared_ptr<RectControl>& control, const std::string& text) {
  const QString s = QString::fromStdString(text);
  for (QChar c : s) PressKey(control, QString(c).toStdString());
}

bool PressNamedKey(const std::shared_ptr<RectControl>& control, const std::string& name) {
  return SendNamedKey(Widget(control), name);
}

bool PressNamedKey(const std::shared_ptr<Window>& window, const std::string& name) {
  // An open popup, such as a menu, takes the key ahead of the window's focus.
  QWidget* popup = QApplication::activePopupWidget();
  return SendNamedKey(popup != nullptr ? popup : FocusOf(window), name);
}

// Empty when no popup is up or the popup is not a menu.
std::string OpenMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu != nullptr ? menu->title().toStdString() : "";
}

std::string HighlightedMenuItem() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QAction* action = menu != nullptr ? menu->activeAction() : nullptr;
  // Qt shows an action's shortcut after a tab in its text, so only the part before the tab is the
  // caption.
  return action != nullptr ? action->text().section('\t', 0, 0).toStdString() : "";
}

// Sends the text first as an unfinished composition with no attributes, then commits the same
// text, as an input method does when composing ends.
void Compose(const std::shared_ptr<RectControl>& control, const std::string& text) {
  QWidget* w = Widget(control);
  const QString s = QString::fromStdString(text);
  QInputMethodEvent composing(s, {});
  QCoreApplication::sendEvent(w, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(s);
  QCoreApplication::sendEvent(w, &commit);
}

void Click(const std::shared_ptr<RectControl>& control, Button button) {
  QWidget* w = Widget(control);
  Mouse(QTest::MouseClick, w, Centre(w), QtButton(button));
}

void MouseDown(const std::shared_ptr<RectControl>& control, int64_t x, int64_t y) {
  Mouse(QTest::MousePress, Widget(control), QPoint(static_cast<int>(x), static_cast<int>(y)),
        Qt::LeftButton);
}

void MouseUp(const std::shared_ptr<RectControl>& control, int64_t x, int64_t y) {
  Mouse(QTest::MouseRelease, Widget(control), QPoint(static_cast<int>(x), static_cast<int>(y)),
        Qt::LeftButton);
}

void ClickWindow(const std::shared_ptr<Window>& window, int64_t x, int64_t y, Button button) {
  QWidget* content = native::Content(*NotNil(window));
  Mouse(QTest::MouseClick, content, QPoint(static_cast<int>(x), static_cast<int>(y)),
        QtButton(button));
}

// Captions match with the shortcut after a tab and the & markers removed, so "&Copy\tCtrl+C"
// matches "Copy". A disabled item is passed over and a later enabled one of the same caption may
// be taken. The menu closes before the action triggers, so the handler runs with no popup up;
// false when no menu came up or no enabled item matched.
bool ChooseContextMenuItem(const std::shared_ptr<RectControl>& control,
                           const std::string& caption) {
  Click(control, Button::kRight);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  for (QAction* action : menu->actions()) {
    const QString shown = action->text().section('\t', 0, 0).remove('&');
    if (shown.toStdString() != caption || !action->isEnabled()) continue;
    menu->close();
    action->trigger();
    return true;
  }
  menu->close();
  return false;
}

bool Drop(const std::shared_ptr<RectControl>& control, const std::string& text) {
  QWidget* w = Widget(control);
  QWidget* top = w->window();
  QWindow* handle = top->windowHandle();
  if (handle == nullptr || !top->isVisible())
    throw InvalidArgumentException("a drop needs the control's window shown");
  const QPoint at = w->mapTo(top, Centre(w));
  QMimeData data;
  data.setText(QString::fromStdString(text));
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  // Shift proposes the move.
  const Qt::KeyboardModifiers modifiers = Qt::ShiftModifier;
  // The platform's order: enter, move (taken as the enter was), then the
  // drop where the move was taken, else the drag leaves.
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(handle, &enter);
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, modifiers);
  if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction) {
    move.setDropAction(enter.dropAction());
    move.accept();
  }
  QCoreApplication::sendEvent(handle, &move);
  // A refused move ends the drag with a leave event, as the platform does, and nothing is dropped.
  if (!move.isAccepted() || move.dropAction() == Qt::IgnoreAction) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(handle, &leave);
    return false;
  }
  QDropEvent drop(at, actions, &data, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(handle, &drop);
  // True only when the target took the drop with a real action.
  return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

void SetClipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
  // Where the platform has a selection clipboard, it gets the same text so a middle-click paste
  // sees it too.
  if (clipboard->supportsSelection())
    clipboard->setText(QString::fromStdString(text), QClipboard::Selection);
}

void EmptyClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The clipboard takes ownership of the empty data, which clears it rather than setting empty
  // text.
  clipboard->setMimeData(new QMimeData, QClipboard::Clipboard);
  if (clipboard->supportsSelection()) clipboard->setMimeData(new QMimeData, QClipboard::Selection);
}

// Returns at once; the timer checks every 10 ms for up to 10 s, then stops. while_up runs with the
// dialog up, then Escape is pressed in it; where none came up in time, nothing more happens.
void DismissNextDialog(std::function<void()> while_up) {
  auto* timer = new QTimer(qApp);
  auto* deadline = new QElapsedTimer;
  deadline->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, while_up] {
    QWidget* dialog = QApplication::activeModalWidget();
    const bool up = dialog != nullptr && dialog->isVisible();
    if (!up && deadline->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    delete deadline;
    if (!up) return;
    if (while_up) while_up();
    // The modal widget is looked up again because while_up may have changed which dialog is up.
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
  });
  timer->start(10);
}

namespace {

// Runs act once on the first modal widget that is up and satisfies wanted,
// looking every 10 ms for at most 10 s.
void WhenModal(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  auto* deadline = new QElapsedTimer;
  deadline->start();
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    QWidget* dialog = QApplication::activeModalWidget();
    // wanted keeps waiting through other modal widgets, so an unrelated dialog does not end the
    // wait.
    const bool up = dialog != nullptr && dialog->isVisible() && wanted(dialog);
    if (!up && deadline->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    delete deadline;
    if (up) act(dialog);
  });
  timer->start(10);
}

// Only the exact class matches; a subclass has another class name.
bool IsA(QWidget* w, const char* class_name) {
  return std::string(w->metaObject()->className()) == class_name;
}

template <typename T>
T* Find(QWidget* dialog, const char* name) {
  // A null name finds the first child of type T whatever its name, and the message then names the
  // type instead.
  T* w = dialog->findChild<T*>(name);
  if (w == nullptr)
    std::fprintf(stderr, "FillNextPrintDialog: no %s in the dialog\n",
                 name != nullptr ? name : T::staticMetaObject.className());
  return w;
}

}  // namespace

// Returns at once; the dialog's parts are found by the object names Qt's own print dialog gives
// them, inside the dialog's event loop once it is up.
void FillNextPrintDialog(const PrintDialogChoices& choices) {
  WhenModal(
      [](QWidget* w) { return IsA(w, "QPrintDialog"); },
      [choices](QWidget* dialog) {
        auto* buttons = Find<QDialogButtonBox>(dialog, nullptr);
        // The dialog lists the printers by their queue names, then Print to
        // File (PDF), and comes up on the default printer: the choice, made
        // first since it sets up the rest of the dialog, keeps a test's PDF
        // off the machine's printers.
        const bool to_file = choices.printer.empty();
        const QString printer =
            QString::fromStdString(to_file ? "Print to File (PDF)" : choices.printer);
        auto* printers = Find<QComboBox>(dialog, "printers");
        const int index = printers != nullptr ? printers->findText(printer) : -1;
        // A printer the dialog does not list cancels it, so the test sees no printer rather than a
        // wrong one.
        if (index < 0) {
          std::fprintf(stderr, "FillNextPrintDialog: no printer %s in the dialog\n",
                       printer.toUtf8().constData());
          return buttons->button(QDialogButtonBox::Cancel)->click();
        }
        printers->setCurrentIndex(index);
        // The properties dialog is opened only when paper, orientation or a margin is asked for; a
        // negative margin leaves that margin as it is.
        if (!choices.paper.empty() || choices.landscape || choices.top_margin_mm >= 0 ||
            choices.bottom_margin_mm >= 0) {
          // Armed before the click below because the properties dialog comes up inside that click
          // and holds it until closed.
          WhenModal(
              [](QWidget* w) { return IsA(w, "QPrintPropertiesDialog"); },
              [choices](QWidget* properties) {
                if (!choices.paper.empty())
                  if (auto* sizes = Find<QComboBox>(properties, "pageSizeCombo"))
                    sizes->setCurrentIndex(sizes->findText(QString::fromStdString(choices.paper)));
                if (auto* way = Find<QRadioButton>(properties,
                                                   choices.landscape ? "landscape" : "portrait"))
                  way->click();
                // The unit goes to millimetres first so the margin values are taken as
                // millimetres.
                if (choices.top_margin_mm >= 0 || choices.bottom_margin_mm >= 0)
                  if (auto* unit = Find<QComboBox>(properties, "unitCombo"))
                    unit->setCurrentIndex(unit->findText("Millimeters (mm)"));
                // For example a top margin of 10 and a bottom of -1 set only the top margin.
                for (const auto& [name, mm] : {std::pair{"topMargin", choices.top_margin_mm},
                                               std::pair{"bottomMargin", choices.bottom_margin_mm}})
                  if (mm >= 0)
                    if (auto* margin = Find<QDoubleSpinBox>(properties, name)) margin->setValue(mm);
                Find<QDialogButtonBox>(properties, nullptr)->button(QDialogButtonBox::Ok)->click();
              });
          Find<QPushButton>(dialog, "properties")->click();
        }
        if (to_file)
          Find<QLineEdit>(dialog, "filename")->setText(QString::fromStdString(choices.output_file));
        // A from_page of 0 keeps the whole document.
        if (choices.from_page > 0) {
          Find<QRadioButton>(dialog, "printRange")->click();
          Find<QSpinBox>(dialog, "from")->setValue(static_cast<int>(choices.from_page));
          Find<QSpinBox>(dialog, "to")->setValue(static_cast<int>(choices.to_page));
        }
        Find<QSpinBox>(dialog, "copies")->setValue(static_cast<int>(choices.copies));
        Find<QCheckBox>(dialog, "collate")->setChecked(choices.collate);
        Find<QCheckBox>(dialog, "reverse")->setChecked(choices.reverse);
        // stat, as the program, follows links as the file system does.
        struct stat target {};
        // The Yes answer is armed only for an existing regular target and before Ok is clicked,
        // since the question to replace it comes up inside that click.
        if (to_file && ::stat(choices.output_file.c_str(), &target) == 0 &&
            S_ISREG(target.st_mode))
          WhenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                    [](QWidget* box) {
                      static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
                    });
        buttons->button(QDialogButtonBox::Ok)->click();
        // Where Ok left the dialog up, Cancel closes it so the test does not wait on it.
        if (dialog->isVisible()) buttons->button(QDialogButtonBox::Cancel)->click();
      });
}

namespace {

int64_t print_dialogs_answered = 0;

// Every print dialog from now on is answered with what printer makes, and
// counted.
void AnswerPrintDialogs(std::function<std::unique_ptr<QPrinter>()> printer) {
  print_dialogs_answered = 0;
  test_hooks::SetPrintDialogStandIn([printer = std::move(printer)] {
    ++print_dialogs_answered;
    return printer();
  });
}

}  // namespace

void AnswerPrintDialogWithPdf(const std::string& path) {
  // A new printer for the same path is made for each dialog.
  AnswerPrintDialogs([path] { return native::PdfPrinter(path); });
}

void AnswerPrintDialogWithCancel() {
  // No printer is the dialog's cancel.
  AnswerPrintDialogs([]() -> std::unique_ptr<QPrinter> { return nullptr; });
}

// The real dialog comes back; the count stays as it was.
void ClearPrintDialogAnswer() { test_hooks::SetPrintDialogStandIn(nullptr); }

int64_t PrintDialogsOpened() { return print_dialogs_answered; }

namespace {

// The modal windows that are up, in the order they were shown. The GUI
// thread writes them; a signal handler may read them at any moment, so an
// entry is complete before the count takes it in, and the count lets go of
// an entry before it is overwritten.
struct ModalWindowEntry {
  const QWidget* widget;
  char text[256];  // class "title", NUL-terminated
};
// A ninth modal window is not recorded.
constexpr int kMaxModalWindows = 8;
ModalWindowEntry modal_windows[kMaxModalWindows];
std::atomic<int> modal_window_count{0};

void ModalWindowShown(const QWidget* w) {
  // Only the GUI thread writes, so one load of the count holds through the call; a window already
  // recorded is not added twice.
  const int count = modal_window_count.load();
  for (int i = 0; i < count; ++i)
    if (modal_windows[i].widget == w) return;
  if (count == kMaxModalWindows) return;
  ModalWindowEntry& entry = modal_windows[count];
  entry.widget = w;
  // For example a message box titled Save gives: QMessageBox "Save"; longer texts are cut at 255
  // bytes.
  const QByteArray text =
      QByteArray(w->metaObject()->className()) + " \"" + w->windowTitle().toUtf8() + "\"";
  const qsizetype length = std::min<qsizetype>(text.size(), sizeof entry.text - 1);
  std::memcpy(entry.text, text.constData(), length);
  entry.text[length] = '\0';
  modal_window_count.store(count + 1);
}

void ModalWindowHidden(const QWidget* w) {
  const int count = modal_window_count.load();
  for (int i = 0; i < count; ++i) {
    if (modal_windows[i].widget != w) continue;
    // The count drops to the hidden entry first, so a reader never reaches the entries while they
    // shift down; with A, B and C up, hiding A leaves count 0, moves B and C to 0 and 1, then sets
    // count 2.
    modal_window_count.store(i);
    for (int j = i + 1; j < count; ++j) modal_windows[j - 1] = modal_windows[j];
    modal_window_count.store(count - 1);
    return;
  }
}

// The filter's object name, by which it is found (it has no meta-object of
// its own to be found by).
constexpr char kModalWindowFilterName[] = "vellacor-modal-windows";

class ModalWindowFilter : public QObject {
 public:
  explicit ModalWindowFilter(QObject* parent) : QObject(parent) {
    setObjectName(kModalWindowFilterName);
  }

 protected:
  // As the application's filter it sees every object's events; it only records modal top-level
  // windows and never stops an event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        watched->isWidgetType()) {
      const auto* w = static_cast<const QWidget*>(watched);
      if (w->isWindow() && w->isModal()) {
        if (event->type() == QEvent::Show)
          ModalWindowShown(w);
        else
          ModalWindowHidden(w);
      }
    }
    return false;
  }
};

// Runs as each application object is made (and at once for one that is).
void InstallModalWindowFilter() {
  QCoreApplication* app = QCoreApplication::instance();
  // Found by its name among the application's direct children, the filter is installed once for
  // each application object.
  if (app == nullptr ||
      app->findChild<QObject*>(kModalWindowFilterName, Qt::FindDirectChildrenOnly) != nullptr)
    return;
  // The application owns the filter, so it goes with that application.
  app->installEventFilter(new ModalWindowFilter(app));
}

// Uses write alone, no stdio, so a signal handler may call it; short writes are continued and an
// error or zero write stops the output.
void WriteText(int fd, const char* text) {
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = ::write(fd, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

void RecordModalWindows() {
  static const bool installed = [] {
    // Qt runs the pre-routine in the constructor of each later application object; the call beside
    // it covers one that already exists, and the static makes this happen once.
    qAddPreRoutine(&InstallModalWindowFilter);
    InstallModalWindowFilter();
    return true;
  }();
  (void)installed;
}

void WriteModalWindows(int fd) {
  // Only the entries below the count are read, and each of them is complete.
  const int count = modal_window_count.load();
  if (count == 0) WriteText(fd, "No modal window is up.\n");
  for (int i = 0; i < count; ++i) {
    WriteText(fd, "Modal window up: ");
    WriteText(fd, modal_windows[i].text);
    WriteText(fd, "\n");
  }
}

std::shared_ptr<Window> ActiveWindow() { return native::WindowOf(QApplication::activeWindow()); }

void MouseEnter(const std::shared_ptr<RectControl>& control) {
  QWidget* w = Widget(control);
  const QPointF p = Centre(w);
  // The enter event carries the centre in the widget's, its window's and global coordinates.
  QEnterEvent e(p, w->mapTo(w->window(), p), w->mapToGlobal(p));
  QCoreApplication::sendEvent(w, &e);
}

void MouseExit(const std::shared_ptr<RectControl>& control) {
  QEvent e(QEvent::Leave);
  QCoreApplication::sendEvent(Widget(control), &e);
}

void MoveFocus(const std::shared_ptr<RectControl>& control) {
  QWidget* w = Widget(control);
  QWidget* top = w->window();
  // The window is activated before focus is set, and the events are handled, so focus-in handlers
  // have run on return.
  top->activateWindow();
  QApplication::setActiveWindow(top);
  w->setFocus(Qt::MouseFocusReason);
  ProcessEvents();
}

// close sends a close event as the close box does, so the window's close handling still runs and
// may keep it open.
void CloseBox(const std::shared_ptr<Window>& window) { native::TopLevel(*NotNil(window))->close(); }

ResourceFolder::ResourceFolder(const std::string& folder) {
  test_hooks::SetResourceFolderOverride(folder);
}
// Empty restores the default resource folder.
ResourceFolder::~ResourceFolder() { test_hooks::SetResourceFolderOverride(""); }

void AtNextYield(std::function<void()> fn) { test_hooks::AtNextYield(std::move(fn)); }

void Reset() {
  test_hooks::ForgetImplicitWindows();
  test_hooks::ResetRuntime();
  test_hooks::ReleaseAppObject();
  test_hooks::ResetStartup();
  test_hooks::ResetFileTypes();
}

QWidget* TopLevel(const std::shared_ptr<Window>& window) {
  return native::TopLevel(*NotNil(window));
}
QWidget* Content(const std::shared_ptr<Window>& window) { return native::Content(*NotNil(window)); }
QWidget* WidgetOf(const std::shared_ptr<RectControl>& control) {
  return native::WidgetOf(*NotNil(control));
}
void SetMenuBar(const std::shared_ptr<Window>& window, QMenuBar* bar) {
  native::SetMenuBar(*NotNil(window), bar);
}

bool Grab(const std::shared_ptr<Window>& window, const std::string& png_path) {
  QWidget* top = native::TopLevel(*NotNil(window));
  return top->grab().save(QString::fromStdString(png_path), "PNG");
}

namespace {

Color FromQColor(const QColor& c) {
  return Color::FromRGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                        static_cast<uint8_t>(c.blue()));
}

std::string AlignmentName(Qt::Alignment a) {
  // Centre is tested first; justified and any other alignment read as left.
  if (a & Qt::AlignHCenter) return "centre";
  if (a & Qt::AlignRight) return "right";
  return "left";
}

}  // namespace

// QFontInfo reports the font actually matched, not the one asked for, and its size in pixels.
Look LookOf(const std::shared_ptr<RectControl>& control) {
  QWidget* w = Widget(control);
  const QFontInfo found(w->font());
  Look look;
  look.font_family = found.family().toStdString();
  look.font_size = found.pixelSize();
  look.bold = found.bold();
  look.italic = found.italic();
  look.underline = found.underline();
  look.fixed_pitch = found.fixedPitch();
  const QPalette& palette = w->palette();
  if (auto* field = qobject_cast<QLineEdit*>(w)) {
    look.text = FromQColor(palette.color(QPalette::Text));
    look.background = FromQColor(palette.color(QPalette::Base));
    look.alignment = AlignmentName(field->alignment());
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
    look.text = FromQColor(palette.color(QPalette::Text));
    // A text area's background is painted by its viewport, so the colour is read there.
    look.background = FromQColor(area->viewport()->palette().color(QPalette::Base));
    look.alignment = AlignmentName(area->document()->defaultTextOption().alignment());
  } else {
    // Other controls report only their text colour, and an alignment when they are labels.
    look.text = FromQColor(palette.color(w->foregroundRole()));
    if (auto* label = qobject_cast<QLabel*>(w)) look.alignment = AlignmentName(label->alignment());
  }
  return look;
}

Place PlaceOf(const std::shared_ptr<RectControl>& control) {
  QWidget* w = Widget(control);
  QWidget* content = w->parentWidget();
  // The rectangle is in the parent's coordinates; visibility is judged against the parent, so a
  // control in a hidden window still reports its own state.
  const QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
  return {w->isVisibleTo(content), r.left(), r.top(), r.width(), r.height()};
}

struct Snapshot::Image {
  QImage image;
};

Snapshot::Snapshot(const std::shared_ptr<Window>& window) : image_(std::make_unique<Image>()) {
  // Width, Height and At are in the image's pixels; Scale gives its pixels to a point.
  image_->image = native::Content(*NotNil(window))->grab().toImage();
}
Snapshot::~Snapshot() = default;
int64_t Snapshot::Width() const { return image_->image.width(); }
int64_t Snapshot::Height() const { return image_->image.height(); }
double Snapshot::Scale() const { return image_->image.devicePixelRatio(); }
Color Snapshot::At(int64_t x, int64_t y) const {
  return FromQColor(image_->image.pixelColor(static_cast<int>(x), static_cast<int>(y)));
}

}  // namespace seams
