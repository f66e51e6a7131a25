/*
 * Turns the arguments into a CommandLine, makes sure a data folder exists and hands over to the
 * chosen command's runner, whose return value becomes the exit code. Bad usage or a missing data
 * folder ends with 2 before a runner starts.
 */
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/runtime/CommandLine.h"
#include "app/runtime/DataFolder.h"
#include "app/runtime/FrontEnd.h"
#include "app/runtime/HeadlessRunner.h"
#include "app/runtime/Screenshot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        std::cout << diver::CommandLine::usage();
        return 0;
    }
    diver::CommandLine cl;
    try {
        cl = diver::CommandLine::parse(args);
    } catch (const diver::UsageError& e) {
        std::cerr << "diver: " << e.what() << "\n(diver --help lists every command and option)\n";
        return 2;
    }
    // prefs reads just the store that --prefs names, so it works without game data.
    if (cl.command != "prefs" && !diver::dataFolderFound(cl, std::cerr)) return 2;
    if (cl.command == "run") return diver::runHeadless(cl, std::cout, std::cerr);
    if (cl.command == "validate") return diver::runValidate(cl, std::cout, std::cerr);
    if (cl.command == "prefs") return diver::runPrefs(cl, std::cout, std::cerr);
    if (cl.command == "screenshot") return diver::runScreenshot(cl, std::cout, std::cerr);
    // parse() refuses unknown commands, so what is left here is play.
    return diver::runWindow(cl, std::cerr);
}
