// examples/households.tarn written out for Dynare by hand: the budgets, values
// and first-order conditions of kinds a and b, with their multipliers lam_a,
// lam_b, and the firm's. The parameters are those of test_households_dynare.m.
var r w z K N V_F c_a n_a k_a lam_a inc_a U_a c_b n_b k_b lam_b inc_b U_b;
varexo eps;
parameters alpha beta delta phi rho sigma theta_a kbar_a theta_b kbar_b;
alpha = 0.36; beta = 0.99; delta = 0.025; phi = 0.01; rho = 0.95; sigma = 0.01;
theta_a = 1.6; kbar_a = 10; theta_b = 2; kbar_b = 12;
model;
c_a + k_a + phi/2*(k_a - kbar_a)^2 = r*k_a(-1) + w*n_a + (1-delta)*k_a(-1);
U_a = log(c_a) + theta_a*log(1-n_a) + beta*U_a(+1);
inc_a = r*k_a(-1) + w*n_a;
lam_a = 1/c_a;
theta_a/(1-n_a) = lam_a*w;
lam_a*(1 + phi*(k_a - kbar_a)) = beta*lam_a(+1)*(r(+1) + 1 - delta);
c_b + k_b + phi/2*(k_b - kbar_b)^2 = r*k_b(-1) + w*n_b + (1-delta)*k_b(-1);
U_b = log(c_b) + theta_b*log(1-n_b) + beta*U_b(+1);
inc_b = r*k_b(-1) + w*n_b;
lam_b = 1/c_b;
theta_b/(1-n_b) = lam_b*w;
lam_b*(1 + phi*(k_b - kbar_b)) = beta*lam_b(+1)*(r(+1) + 1 - delta);
V_F = z*K^alpha*N^(1-alpha) - r*K - w*N + beta*V_F(+1);
K = k_a(-1) + k_b(-1);
N = n_a + n_b;
log(z) = rho*log(z(-1)) + eps;
r = alpha*z*K^(alpha-1)*N^(1-alpha);
w = (1-alpha)*z*K^alpha*N^(-alpha);
end;
initval;
r = 0.037; w = 2.3; z = 1; K = 22.4; N = 0.64; V_F = 0;
c_a = 0.93; n_a = 0.35; k_a = 10.2; lam_a = 1.07; inc_a = 1.19; U_a = -76;
c_b = 0.82; n_b = 0.29; k_b = 12.2; lam_b = 1.23; inc_b = 1.12; U_b = -89;
end;
shocks;
var eps = sigma^2;
end;
steady;
stoch_simul(order=1, irf=30, nograph);
