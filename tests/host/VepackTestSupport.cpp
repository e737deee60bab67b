#include "VepackTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/ByteOrder.h"
#include "tools/ByteSource.h"
#include "tools/CodePage.h"
#include "tools/IndexText.h"
#include "tools/PackageReader.h"
#include "tools/ZlibCompress.h"

namespace vepacktest {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void MakeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0777);
    }
}

void CollectTree(const std::string& root, const std::string& relative, std::map<std::string, std::string>& tree) {
    const std::string folder = relative.empty() ? root : root + "/" + relative;
    for (const std::string& name : FolderEntries(folder)) {
        const std::string child = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        if (lstat((root + "/" + child).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            CollectTree(root, child, tree);
        } else if (S_ISREG(info.st_mode)) {
            tree[child] = ReadFile(root + "/" + child);
        }
    }
}

}  // namespace

TempDir::TempDir() {
    char pattern[] = "/tmp/vepack-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    m_strPath = pattern;
}

TempDir::~TempDir() { nftw(m_strPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

void WriteFile(const std::string& path, const std::string& bytes) {
    MakeParents(path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool FileExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (!directory) return names;
    while (dirent* item = readdir(directory)) {
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) names.push_back(item->d_name);
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> ReadTree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    CollectTree(folder, "", tree);
    return tree;
}

std::string RandomBytes(std::size_t length, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(length, '\0');
    for (char& byte : bytes) byte = char(generator() & 0xFF);
    return bytes;
}

std::string MakeFakePe(std::size_t size, std::uint32_t securityOffset, std::uint32_t securitySize, bool pe32Plus) {
    std::string bytes(size, '\0');
    unsigned char* data = reinterpret_cast<unsigned char*>(&bytes[0]);
    data[0] = 'M';
    data[1] = 'Z';
    StoreU32(data + 0x3C, kFakePeOffset);
    std::memcpy(data + kFakePeOffset, "PE\0\0", 4);
    const std::uint32_t fileHeader = kFakePeOffset + 4;
    StoreU16(data + fileHeader, pe32Plus ? 0x8664 : 0x14C);                 // machine
    StoreU16(data + fileHeader + 16, pe32Plus ? 240 : 224);                 // optional header size
    StoreU16(data + kFakeOptionalHeader, pe32Plus ? 0x20B : 0x10B);         // magic
    StoreU32(data + kFakeOptionalHeader + (pe32Plus ? 108 : 92), 16);       // directory count
    const std::uint32_t entry = pe32Plus ? kFakeSecurityEntryPe32Plus : kFakeSecurityEntryPe32;
    StoreU32(data + entry, securityOffset);
    StoreU32(data + entry + 4, securitySize);
    return bytes;
}

std::string WithIndex(const std::string& bytes, const std::function<void(std::vector<vepack::IndexEntry>&)>& mutate) {
    vepack::MemoryByteSource source(bytes);
    const vepack::CodePage codePage(936);
    const vepack::PackageReader reader(source, codePage);
    std::vector<vepack::IndexEntry> entries;
    for (int i = 0; i < reader.Count(); ++i) entries.push_back(reader.Entry(i));
    mutate(entries);
    const std::string text = vepack::BuildIndexText(entries);
    std::string block;
    vepack::AppendU32(block, std::uint32_t(text.size()));
    block += vepack::ZlibCompress(text, 6);
    std::string out = bytes.substr(0, bytes.size() - 784 - reader.IndexBlockLength()) + block;
    vepack::AppendU32(out, std::uint32_t(text.size()));
    vepack::AppendU32(out, std::uint32_t(block.size()));
    return out + bytes.substr(bytes.size() - 776);
}

ProgramResult RunVepackBinary(const std::vector<std::string>& args) {
    TempDir scratch;
    const std::string outPath = scratch / "out", errPath = scratch / "err";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(VEPACK_PATH));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(VEPACK_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

}  // namespace vepacktest
