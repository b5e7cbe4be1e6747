#pragma once

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

// The address space this process has taken, from the kernel's own count.
inline rlim_t addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &statusLine : status.readAll().split('\n')) {
        if (statusLine.startsWith("VmSize:"))
            return rlim_t(statusLine.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    }
    return 0;
}

// While it lives, this process can take only headroom more address space: work that takes
// far more memory than it keeps fails here instead of taking the machine's memory.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &m_old);
        const rlim_t inUse = addressSpaceInUse();
        rlimit capped = m_old;
        capped.rlim_cur = inUse + headroom;
        m_capped = inUse > 0 && ::setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap() { ::setrlimit(RLIMIT_AS, &m_old); }
    bool capped() const { return m_capped; }

private:
    rlimit m_old{};
    bool m_capped = false;
};
