#include "BrenvoWidgets/Render/RenderProgram.h"

int main(int argc, char** argv)
{
    return BrenvoWidgets::runRenderProgram(argc, argv);
}
