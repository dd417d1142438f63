// pelkin-cli: the command-line front end over the core.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("usage: pelkin-cli COMMAND [ARGS]");
        return 0;
    }
    std::fputs("pelkin-cli: no command given; see pelkin-cli --help\n", stderr);
    return 2;
}
