// The versolark binary: a desktop window, or a headless (scripted) run.
#include "app/AppDelegate.h"
#include "engine/host/RunApplication.h"

int main(int argc, char** argv)
{
    AppDelegate app;
    return lark::runApplication(app, argc, argv);
}
