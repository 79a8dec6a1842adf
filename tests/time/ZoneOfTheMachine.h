// The machine's time zone for the length of one test: TZ set and read again, then put back as it
// was (unset when it was unset), so a test of the local clock leaves the next test's clock alone.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class ZoneOfTheMachine {
  public:
    explicit ZoneOfTheMachine(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old, m_hadOld = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneOfTheMachine() {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneOfTheMachine(const ZoneOfTheMachine&) = delete;
    ZoneOfTheMachine& operator=(const ZoneOfTheMachine&) = delete;

  private:
    std::string m_old;
    bool m_hadOld = false;
};
