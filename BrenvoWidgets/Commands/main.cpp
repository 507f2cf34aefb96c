#include "BrenvoWidgets/Commands/WidgetsCommandLine.h"

int main(int argc, char** argv)
{
    return BrenvoWidgets::runWidgetsCommandLine(argc, argv);
}
