/*
 * Passes the command line to runShowProgram and exits with its status.
 */
#include "BrenvoWidgets/Window/ShowProgram.h"

int main(int argc, char** argv)
{
    return BrenvoWidgets::runShowProgram(argc, argv);
}
