// Stands in for the outside DOS compiler in the tests, which cannot run on 64-bit Windows nor under Wine. Installed
// beside the program under test as "Bat2exec.com" (a ".com" file holding a PE image runs as a normal program).
//
// Started as "bat2exec.com file.bat", it appends a line to "compiler-calls.txt" in its current folder, then reads
// "file.bat" there: a file holding "REFUSE" gets an error message and no output; "DELAY=<ms>" delays the output by
// that long; otherwise the output "file.com" is written at once. The output is a copy of this program, so that the
// compiled program can be started too: started any other way, it records its arguments and its current folder in
// "started.txt" beside itself.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring CurrentFolder() {
    wchar_t folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

std::wstring ModulePath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void AppendLine(const std::wstring& path, const std::wstring& line) {
    std::FILE* file = ::_wfopen(path.c_str(), L"ab");
    if (file == nullptr)
        return;
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    utf8 += "\r\n";
    std::fwrite(utf8.data(), 1, utf8.size(), file);
    std::fclose(file);
}

std::string ReadAll(const wchar_t* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Compile() {
    AppendLine(L"compiler-calls.txt", L"compile " + CurrentFolder());
    const std::string source = ReadAll(L"file.bat");
    if (source.find("REFUSE") != std::string::npos) {
        std::puts("Bat2Exec: erreur ligne 1, commande inconnue.");
        return 1;
    }
    const std::size_t delay = source.find("DELAY=");
    if (delay != std::string::npos)
        ::Sleep(static_cast<DWORD>(std::stoul(source.substr(delay + 6))));
    return ::CopyFileW(ModulePath().c_str(), L"file.com", FALSE) ? 0 : 2;
}

int RecordStart(int argc, wchar_t** argv) {
    std::wstring path = ModulePath();
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"started.txt";
    std::wstring arguments;
    for (int index = 1; index < argc; ++index)
        arguments += (index > 1 ? L"|" : L"") + std::wstring(argv[index]);
    AppendLine(path, L"[" + arguments + L"]");
    AppendLine(path, CurrentFolder());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && ::_wcsicmp(argv[1], L"file.bat") == 0)
        return Compile();
    return RecordStart(argc, argv);
}
