// The QR benchmarks' shared pieces: libqrencode's entry points, opened at run time so that the
// benchmarks build whether or not the library is there (without it its rows are skipped), the
// panel's bench text and the processor time of the running thread.
#pragma once
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>

#include "bench/thread_cpu_time.h"

struct QrencodeApi {
  struct Code {
    int version;
    int width;
    unsigned char* data;
  };
  using EncodeData = Code* (*)(int size, const unsigned char* data, int version, int level);
  using EncodeStringMqr = Code* (*)(const char* string, int version, int level, int hint, int caseSensitive);
  using Free = void (*)(Code*);
  EncodeData encode = nullptr;                  // QRcode_encodeData
  EncodeStringMqr encodeStringMqr = nullptr;    // QRcode_encodeStringMQR
  Free free = nullptr;
  QrencodeApi() {
    void* lib = dlopen("libqrencode.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    free = reinterpret_cast<Free>(dlsym(lib, "QRcode_free"));
    if (!free) return;
    encode = reinterpret_cast<EncodeData>(dlsym(lib, "QRcode_encodeData"));
    encodeStringMqr = reinterpret_cast<EncodeStringMqr>(dlsym(lib, "QRcode_encodeStringMQR"));
  }
  static const QrencodeApi& Get() {
    static const QrencodeApi api;
    return api;
  }
};

// Lower-case text with spaces and digits (byte mode) of n bytes: the data typed into the panel.
inline std::string QrPanelBenchText(int n) {
  const std::string words = "qavi7 keystroke in the qr code panel 0123456789 ";
  std::string text;
  while (static_cast<int>(text.size()) < n) text += words;
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// Processor time of this thread, milliseconds.
inline double QrBenchCpuMs() { return ThreadCpuMs(); }
