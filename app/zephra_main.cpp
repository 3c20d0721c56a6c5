/*
 * Gives the main window its title, size and central chart view.
 */
#include "app/zephra_main.h"

#include <QChartView>
#include <QLabel>

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Zephra10");
  resize(1024, 700);
  setCentralWidget(new QChartView(this));
}
