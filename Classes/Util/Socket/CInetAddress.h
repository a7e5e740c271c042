#pragma once
// An IPv4 socket address: family AF_INET, port in network byte order, the 32-bit address.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

class CInetAddress {
public:
    // Address 0.0.0.0, port 0.
    CInetAddress();
    virtual ~CInetAddress() = default;
    CInetAddress(const CInetAddress&) = default;
    CInetAddress& operator=(const CInetAddress&) = default;

    // Parses a dotted-decimal IPv4 address. Host names are not resolved: anything that is not an
    // address gives the all-ones "none" address 255.255.255.255.
    void setIp(const std::string& ip);
    void setPort(uint16_t port);
    std::string getIp() const;
    uint16_t getPort() const;
    socklen_t getLength() const { return sizeof(address_); }

    const sockaddr* sockAddr() const { return reinterpret_cast<const sockaddr*>(&address_); }

private:
    sockaddr_in address_;
};
