// morvane-host: runs the host with a native core and a data folder (see --help).
#include "app/HostOptions.h"
#include "app/HostRun.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::string program = "morvane-host";
    app::HostOptionsResult parsed = app::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << program << ": " << parsed.error << "\nTry '" << program << " --help' for the options.\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << app::HostOptionsHelp(program);
        return 0;
    }
    return app::HostRun(*parsed.options).Run(std::cout, std::cerr);
}
