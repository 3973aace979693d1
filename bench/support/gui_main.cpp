// The main of benchmarks that show views, on a display of their own.

#include "bench.h"
#include "support/private_display.h"
#include "support/temporary_home.h"
#include "widget/gui_application.h"

int main(int argc, char** argv) {
    const qoru::TemporaryHome home;
    const qoru::PrivateDisplay display;
    const qoru::GuiApplication application(argc, argv);
    return qoru::bench::run(argc, argv);
}
