// The versolark binary: a desktop window, or a headless (scripted) run.
#include "AppDelegate.h"
#include "RunApplication.h"

int main(int argc, char** argv)
{
    AppDelegate app;
    return lark::runApplication(app, argc, argv);
}
