// The main window
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "brivane_context.hpp"
#include "main_window_frames.hpp"
#include "main_window_record.hpp"
#include "qt_user_interface.hpp"

class QDragEnterEvent;
class QDropEvent;
class QFocusEvent;

namespace brivane {

class Form_Geoid_model_file : public QWidget {
    Q_OBJECT

  public:
    Form_Geoid_model_file(BrivaneContext& context, QtUserInterface& ui, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void PlaceSexagesimalFrame();
    void WatchControls();
    void AddMnemonics();
    void ConnectEvents();
    template <std::size_t N>
    void ConnectOptions(const std::array<QRadioButton*, N>& options,
                        void (*choose)(MainWindowRecord&, int));
    // Copies the widgets into the record, runs `rule` on it and shows it.
    void Apply(const std::function<void(MainWindowRecord&)>& rule);
    void ChangeFile();
    // `path` as the geoid model file, the focus on "Read".
    void ChooseFile(const QString& path);
    void Read();
    QWidget* FocusTarget(const Focus& focus) const;
    bool RefuseLeaving(QObject* watched, const QFocusEvent& event);
    bool SwallowRefusedClick(QObject* watched);

    BrivaneContext& context_;
    QtUserInterface& ui_;
    MainWindowWidgets widgets_;
    MainWindowRecord record_;
    std::vector<QLineEdit*> numberBoxes_;
    // The control whose click took the focus from a refused number box.
    QPointer<QWidget> refusedClick_;
};

}  // namespace brivane
